// The screen in front of the player: the running scene and the top of its modal stack.
#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace autoplay {

struct Front {
    engine::Scene* scene = nullptr;
    std::string sceneName;         // the scene's name ("LoadingScene", "GameScene", ...)
    engine::Node* modal = nullptr; // the top modal node on stage, null when none is shown
    std::string modalType;         // its class name ("ContinueNode", "BackWindow", ...)

    // What is in front now.
    static Front now();
    // The same scene and modal node without their names (nothing is allocated).
    static Front locate();
    // The class name of a node, without namespaces ("kp::Alert" reads "Alert").
    static std::string typeName(const engine::Node* node);

    template <class T> T* modalAs() const { return dynamic_cast<T*>(modal); }
    // The scene as a T when no modal screen covers it; null otherwise.
    template <class T> T* sceneInFrontAs() const {
        return modal == nullptr ? dynamic_cast<T*>(scene) : nullptr;
    }
};

} // namespace autoplay
