#include "ScriptedTaps.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <cstdio>

engine::Node* ScriptedTaps::findShown(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->getName() == name && root->isRunning() && root->isVisibleInTree()) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findShown(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void ScriptedTaps::run(double virtualSeconds) {
    auto& director = engine::Director::getInstance();
    for (Tap& tap : taps_) {
        if (tap.done || tap.at > virtualSeconds + 1e-9) {
            continue;
        }
        tap.done = true;
        engine::Node* node = findShown(director.getRunningScene(), tap.name);
        if (node == nullptr) {
            std::printf("tap %s at %.2f s: not on screen, skipped\n", tap.name.c_str(), tap.at);
            continue;
        }
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        director.getEventDispatcher().touchBegan(1, centre);
        director.getEventDispatcher().touchEnded(1, centre);
        std::printf("tap %s at %.2f s\n", tap.name.c_str(), tap.at);
    }
    std::fflush(stdout);
}
