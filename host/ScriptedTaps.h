// Taps given on the command line for the runs without a window (--tap NAME@SECONDS): at that virtual
// time the node of that name in the running scene is tapped at its centre through the director's event
// dispatcher, as a mouse click would be, when it is on screen; otherwise the tap is skipped. Each tap
// says what it did on standard output.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

class ScriptedTaps {
  public:
    struct Tap {
        std::string name;
        double at = 0;
        bool done = false;
    };

    explicit ScriptedTaps(std::vector<Tap> taps) : taps_(std::move(taps)) {}
    // Sends the taps due by `virtualSeconds` (each once).
    void run(double virtualSeconds);

    // The first node of that name, depth first from `root`, that is on screen (on stage, visible with
    // its ancestors); null when there is none.
    static engine::Node* findShown(engine::Node* root, const std::string& name);

  private:
    std::vector<Tap> taps_;
};
