// One finger on the screen and the phone's back button, as the player has them: touches go to the
// director's event dispatcher at world positions, exactly where the host's mouse sends them, and the
// back button through the same entry point the platform side calls. Nothing here calls a screen.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Node;
}

namespace autoplay {

class Finger {
  public:
    // Touch began and ended at the node's world centre; false (nothing sent) for a null node or one
    // off stage.
    static bool tap(engine::Node* node);
    static void tapAt(engine::Vec2 world);
    // Began at the centre, moved by `away`, ended there: a press that must not count as a tap.
    static bool tapAndMoveAway(engine::Node* node, engine::Vec2 away = {0, 300});
    static void began(engine::Vec2 world, int id = 1);
    static void moved(engine::Vec2 world, int id = 1);
    static void ended(engine::Vec2 world, int id = 1);
    // The phone's back button.
    static void back();
    // The keyboard, into the focused text field (nothing happens when none is focused).
    static void type(const std::string& utf8);
    static void pressReturn();
    static void backspace();
};

} // namespace autoplay
