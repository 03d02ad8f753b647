// Taps given on the command line for the runs without a window (--tap NAME@SECONDS): at that virtual
// time the first node of that name in the running scene (depth first) that is on stage and visible with
// its ancestors is tapped at its centre through the director's event dispatcher, as a mouse click would
// be; when there is none the tap is skipped. Each tap says what it did on standard output.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

  private:
    std::vector<Tap> taps_;
};
