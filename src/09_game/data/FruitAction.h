// Builds the engine actions of the game's three motions: the dish's scripted turning from
// "game_rotation.json", played faster at higher levels; the idle breathing spin of each fruit; and the
// flight of a cut half onto the side plate. Stateless; every action returned is new and autoreleased.
#pragma once

#include <engine/base/Geometry.h>
#include <engine/core/Repeat.h>
#include <engine/core/Spawn.h>
#include <functional>

namespace engine {
class Node;
}

class FruitAction {
  public:
    static constexpr float kCutPause = 0.07f; // seconds a cut half hangs before it flies

    // How much faster than listed the dish turns at `level`.
    static float diffcultSpeedWithLevel(int level);

    // The endless turning of motion `index` at the player's level, times `speed`. Mode 1 plays the
    // frames and then their reverses in the opposite order, back to the starting angle. Null when the
    // entry does not exist (the dish then stays still).
    static engine::RepeatForever* createFruitContainerAction(int index, float speed);

    // Spin once every 2·duration seconds while drifting from `from` to `to` and back.
    static engine::RepeatForever* createFruitMoveAction(float duration, engine::Vec2 from, engine::Vec2 to);

    // A cut half's flight: a short pause, then a curve from the node's own position to `end` bowing out
    // to the right (or left) of `start`, eased out, with one eased turn in the same direction meanwhile;
    // `done` gets the node when it lands.
    static engine::Spawn* createFruitCutAction(float duration, bool rightward, engine::Vec2 start,
                                               engine::Vec2 end, std::function<void(engine::Node*)> done);
};
