// The autoplay's aim: where a fruit will be when a weapon thrown straight up reaches its height.
#include "autoplay/policies/Aim.h"

#include <gtest/gtest.h>

namespace {

using autoplay::AimTarget;
using autoplay::closestApproach;
using autoplay::throwNow;

TEST(AutoplayAim, LeadsAMovingFruitByTheWeaponsFlightToItsHeight) {
    // The weapon at (100, 0) flies up at 1000 points a second: it reaches y = 500 after 0.5 s.
    struct Case {
        const char* what;
        AimTarget target;
        float lead;
        float expected; // half widths off the path
    };
    const Case cases[] = {
        {"still, on the path", {{100, 500}, {0, 0}, 20}, 0, 0},
        {"still, one half width aside", {{120, 500}, {0, 0}, 20}, 0, 1},
        {"moving onto the path", {{80, 500}, {40, 0}, 20}, 0, 0},
        {"moving off the path", {{100, 500}, {40, 0}, 20}, 0, 1},
        {"the lead counts too", {{80, 500}, {40, 0}, 20}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(closestApproach({100, 0}, 1000, c.lead, {c.target}), c.expected, 1e-4) << c.what;
    }
}

TEST(AutoplayAim, OnlyFruitAboveTheWeaponCountsAndTheNearestWins) {
    const std::vector<AimTarget> targets{
        {{100, -50}, {0, 0}, 20}, {{160, 300}, {0, 0}, 20}, {{110, 400}, {0, 0}, 20}};
    EXPECT_NEAR(closestApproach({100, 0}, 1000, 0, targets), 0.5f, 1e-4);
    EXPECT_GT(closestApproach({100, 0}, 1000, 0, {targets[0]}), 1000); // nothing above
    EXPECT_GT(closestApproach({100, 0}, 0, 0, targets), 1000);         // no flight
}

TEST(AutoplayAim, ThrowsToCutOnlyCloseToThePathAndToMissOnlyFarFromIt) {
    EXPECT_TRUE(throwNow(0.2f, false));
    EXPECT_FALSE(throwNow(1.0f, false));
    EXPECT_FALSE(throwNow(1.0f, true));
    EXPECT_TRUE(throwNow(3.0f, true));
    EXPECT_FALSE(throwNow(0.2f, true));
    EXPECT_TRUE(throwNow(0.7f, false, 0.8f));
}

TEST(AutoplayAim, AFruitThatNeverComesCloseIsTakenAtItsClosestAfterAWhile) {
    using autoplay::hitLimit;
    EXPECT_FLOAT_EQ(hitLimit(0, 0.9f), autoplay::kHitWithin);
    EXPECT_FLOAT_EQ(hitLimit(autoplay::kAimPatience - 0.1, 0.9f), autoplay::kHitWithin);
    const float later = hitLimit(autoplay::kAimPatience, 0.9f);
    EXPECT_GT(later, 0.9f);
    EXPECT_LT(later, 0.95f);
    EXPECT_FLOAT_EQ(hitLimit(10, 0.1f), autoplay::kHitWithin); // never stricter than the first limit
}

TEST(AutoplayAim, AMissOnABoardWithoutAWideGapGoesAtTheWidestOneSeen) {
    using autoplay::missLimit;
    EXPECT_FLOAT_EQ(missLimit(0, 1.5f), autoplay::kMissBeyond);
    const float later = missLimit(autoplay::kAimPatience, 1.5f);
    EXPECT_LT(later, 1.5f);
    EXPECT_GT(later, 1.4f);
    EXPECT_FLOAT_EQ(missLimit(10, 9), autoplay::kMissBeyond); // never looser than the first limit
    EXPECT_TRUE(autoplay::throwNow(1.48f, true, autoplay::kHitWithin, later));
}

} // namespace
