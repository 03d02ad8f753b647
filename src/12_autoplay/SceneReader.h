// Reading the running scene the way a player's eyes would, for the autoplay and the screen tests:
// nodes found by name, tag or the text they show, depth first, with where they are on screen.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace autoplay {

class SceneReader {
  public:
    using Match = std::function<bool(engine::Node*)>;

    // The director's running scene (null between scenes).
    static engine::Node* root();

    // Depth first from `from` (the running scene when null); null when none matches.
    static engine::Node* find(const std::string& name, engine::Node* from = nullptr);
    static engine::Node* findByTag(int tag, engine::Node* from = nullptr);
    // A label whose text is exactly this, or a button whose title is.
    static engine::Node* findByText(const std::string& text, engine::Node* from = nullptr);
    static engine::Node* first(const Match& match, engine::Node* from = nullptr);
    static std::vector<engine::Node*> findAll(const Match& match, engine::Node* from = nullptr);
    // As find, but only a node that is shown (see isShown).
    static engine::Node* findShown(const std::string& name, engine::Node* from = nullptr);
    template <class T> static T* findFirstOf(engine::Node* from = nullptr) {
        return dynamic_cast<T*>(first([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }, from));
    }

    // The node's centre in world space.
    static engine::Vec2 worldCentre(const engine::Node* node);
    // On stage, visible with every ancestor, and not fully transparent.
    static bool isShown(const engine::Node* node);
    // Shown, and a widget that takes touches now (enabled); any other shown node counts as tappable.
    static bool isTappable(const engine::Node* node);
    // How many nodes the running scene holds, itself included.
    static std::size_t nodeCount();
};

} // namespace autoplay
