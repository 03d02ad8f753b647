/*
 * Predicts how near a thrown weapon will pass to each target and turns that into a throw decision.
 * Distances are in half widths, and the limits loosen once kAimPatience has passed.
 */
#include "autoplay/policies/Aim.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {

float closestApproach(engine::Vec2 from, float speed, float lead, const std::vector<AimTarget>& targets) {
    float best = std::numeric_limits<float>::max();
    if (speed <= 0) {
        return best;
    }
    for (const AimTarget& t : targets) {
        if (t.at.y <= from.y || t.halfWidth <= 0) {
            continue;
        }
        const float when = lead + (t.at.y - from.y) / speed;
        // Only sideways motion counts: at 200 moving -50 a second, after 1.1 s, x is 145.
        const float x = t.at.x + t.velocity.x * when;
        best = std::min(best, std::fabs(x - from.x) / t.halfWidth);
    }
    return best;
}

bool throwNow(float approach, bool wantMiss, float hitWithin, float missBeyond) {
    return wantMiss ? approach > missBeyond : approach < hitWithin;
}

float missLimit(double waited, float widest) {
    if (waited < kAimPatience) {
        return kMissBeyond;
    }
    // The limit sits just under the widest gap, because throwNow() compares strictly: widest 2
    // gives 1.95.
    return std::min(kMissBeyond, widest * 0.98f - 0.01f);
}

float hitLimit(double waited, float best) {
    if (waited < kAimPatience) {
        return kHitWithin;
    }
    return std::max(kHitWithin, best * 1.02f + 0.01f);
}

} // namespace autoplay
