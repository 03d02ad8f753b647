/*
 * Assembles engine actions for the caller to run on its own nodes; nothing is started or kept
 * here. The dish's turning is put together from FileCenter's motion data and the player's level,
 * while the fruit's idle motion and the cut half's flight depend on their arguments alone. The
 * first two repeat without end, and the flight ends by calling back.
 */
#include "game/data/FruitAction.h"

#include "game/data/FileCenter.h"
#include "model/Player.h"

#include <cmath>
#include <engine/core/Actions.h>
#include <vector>

// Upper bounds are inclusive: level 5 gives 0.5 and level 6 gives 0.8. The result divides the
// frame times, so a value below 1 slows the dish: a frame of 2 seconds lasts 4 at level 5.
float FruitAction::diffcultSpeedWithLevel(int level) {
    if (level <= 5) {
        return 0.5f;
    }
    if (level <= 10) {
        return 0.8f;
    }
    if (level <= 100) {
        return 1.0f;
    }
    if (level <= 500) {
        return 1.2f;
    }
    return 1.5f;
}

engine::RepeatForever* FruitAction::createFruitContainerAction(int index, float speed) {
    const nlohmann::json& motions = FileCenter::getInstance()->rotationData;
    if (index < 0 || !motions.is_array() || static_cast<std::size_t>(index) >= motions.size()) {
        return nullptr;
    }
    const nlohmann::json& entry = motions[static_cast<std::size_t>(index)];
    if (entry.is_null()) {
        return nullptr;
    }
    // The loader has checked the shape: an integer mode and a non-empty list of frames.
    const int mode = entry["mode"].get<int>();
    const nlohmann::json& frames = entry["frames"];
    // Only times are scaled, never angles: at level 50 with a speed of 2, a frame of 3 seconds
    // takes 1.5. The level is read once, so an action already running keeps its pace when the
    // level changes. `speed` must be above zero, as it ends up in a divisor.
    const float factor = diffcultSpeedWithLevel(Player::getPlayer()->level) * speed;

    std::vector<engine::FiniteTimeAction*> steps;
    for (const nlohmann::json& frame : frames) {
        const auto seconds =
            static_cast<float>(frame["duration"].get<double>() / static_cast<double>(factor));
        steps.push_back(engine::RotateBy::create(seconds, static_cast<float>(frame["rotation"].get<int>())));
    }
    // Turns of +90 and −30 are followed by +30 and −90, which sum to zero. The loop's counter
    // starts from the original length and runs down, so the appended steps are not themselves
    // reversed. In other modes the list repeats as it stands and any net turn adds up.
    if (mode == 1) {
        // There and back: −Fn … −F1 after F1 … Fn.
        for (std::size_t i = steps.size(); i-- > 0;) {
            steps.push_back(steps[i]->reverse());
        }
    }
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

engine::RepeatForever* FruitAction::createFruitMoveAction(float duration, engine::Vec2 from,
                                                          engine::Vec2 to) {
    // The turn lasts as long as the two legs of the drift together, so neither waits for the other
    // when the pair repeats: with a duration of 1.5, both take 3 seconds.
    auto* spin = engine::RotateBy::create(2 * duration, 360);
    auto* drift = engine::Sequence::create(
        {engine::MoveTo::create(duration, to), engine::MoveTo::create(duration, from)});
    return engine::RepeatForever::create(engine::Spawn::create({spin, drift}));
}

engine::Spawn* FruitAction::createFruitCutAction(float duration, bool rightward, engine::Vec2 start,
                                                 engine::Vec2 end, std::function<void(engine::Node*)> done) {
    // A flight time that is not a number lands at once rather than never.
    const float t = std::isfinite(duration) ? duration : 0.0f;
    const float side = rightward ? 1.0f : -1.0f;
    engine::BezierConfig curve;
    // Going right from (100, 200) to (400, 50), the control points are (300, 205) and (350, 50);
    // going left, they are (−100, 205) and (450, 50).
    curve.control1 = {start.x + side * 200, start.y + 5};
    curve.control2 = {end.x - side * 50, end.y};
    curve.end = end;
    auto* path = engine::Sequence::create({
        engine::MoveBy::create(kCutPause, {0, 0}),
        engine::EaseOut::create(engine::BezierTo::create(t - kCutPause, curve), 1),
        engine::CallFunc::createWithNode([done = std::move(done)](engine::Node* node) {
            if (done) {
                done(node);
            }
        }),
    });
    // The turn finishes before the flight does. With t = 1.4 the half lands at 1.4 seconds, but
    // its turn ends at 1.4 × 8 / 14 = 0.8, since the pause is taken out of the time of each.
    auto* spin = engine::Sequence::create({
        engine::DelayTime::create(kCutPause),
        engine::EaseOut::create(engine::RotateBy::create(t * 8 / 14 - kCutPause, side * 360), 1),
    });
    return engine::Spawn::create({path, spin});
}
