// Aiming a throw by reading the board: a thrown weapon flies straight up from where it rests; where
// will each fruit be when the weapon reaches its height?
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace autoplay {

inline constexpr float kHitWithin = 0.5f;
inline constexpr float kMissBeyond = 2.5f;
inline constexpr double kAimPatience = 3; // seconds before the hit limit follows the closest approach

struct AimTarget {
    engine::Vec2 at;       // where the fruit is now
    engine::Vec2 velocity; // points a second, measured over the last frame
    float halfWidth = 0;
};

// The smallest sideways distance, in the target's half widths, between the weapon's path (up from
// `from` at `speed` points a second, starting `lead` seconds from now) and a target above it at the
// moment the weapon reaches the target's height. A large number when no target is above.
float closestApproach(engine::Vec2 from, float speed, float lead, const std::vector<AimTarget>& targets);

// Throw now? Aiming to cut: some fruit will be within `hitWithin` of its half widths of the path.
// Aiming to miss: every fruit stays more than `missBeyond` half widths away.
bool throwNow(float approach, bool wantMiss, float hitWithin = kHitWithin, float missBeyond = kMissBeyond);

// The hit limit after `waited` seconds of a board on which no fruit came within kHitWithin, `best`
// being the closest approach seen meanwhile: a fruit that swings past the path at a distance is
// taken at its closest.
float hitLimit(double waited, float best);
// The miss limit after `waited` seconds of a board that never left kMissBeyond free, `widest` being
// the widest gap seen meanwhile: the throw goes at the widest gap.
float missLimit(double waited, float widest);

} // namespace autoplay
