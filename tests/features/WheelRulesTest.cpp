// The lucky wheel's plain rules: the spin buttons by count and limit, the slot texts and places, the
// landing slot and the angle the disc ends at through the engine's rotate-to.
#include "features/wheel/WheelRules.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(WheelRules, ButtonsFollowTheSpinCountAndLimit) {
    struct Case {
        int32_t count, limit;
        bool freeVisible, adVisible, adEnabled;
    };
    const Case cases[] = {
        {0, 3, true, false, false}, {1, 3, false, true, true},  {2, 3, false, true, true},
        {3, 3, false, true, false}, {4, 3, false, true, false}, {0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        const wheel::ButtonStatus s = wheel::buttonStatus(c.count, c.limit);
        EXPECT_EQ(s.freeVisible, c.freeVisible) << c.count << "/" << c.limit;
        EXPECT_EQ(s.adVisible, c.adVisible) << c.count << "/" << c.limit;
        if (s.adVisible) {
            EXPECT_EQ(s.adEnabled, c.adEnabled) << c.count << "/" << c.limit;
        }
    }
}

TEST(WheelRules, SlotTextsRepeatTheRewardsAndAreEmptyWithout) {
    const std::vector<Wheel> rewards{{1, 50}, {2, 5}, {1, 100}, {2, 10}};
    EXPECT_EQ(wheel::slotText(rewards, 0), "50");
    EXPECT_EQ(wheel::slotText(rewards, 3), "10");
    EXPECT_EQ(wheel::slotText(rewards, 4), "50"); // 4 mod 4
    EXPECT_EQ(wheel::slotText(rewards, 5), "5");
    EXPECT_EQ(wheel::slotText({}, 0), "");
    // The icon follows the kind: coins for type 1, diamonds for any other kind (and without rewards).
    EXPECT_EQ(wheel::slotIcon(rewards, 0), "coin.png");
    EXPECT_EQ(wheel::slotIcon(rewards, 1), "diamond.png");
    EXPECT_EQ(wheel::slotIcon(rewards, 4), wheel::slotIcon(rewards, 0)); // 4 mod 4
    EXPECT_EQ(wheel::slotIcon({}, 0), "diamond.png");
}

TEST(WheelRules, SlotsGoCounterClockwiseFromTheTop) {
    const engine::Vec2 top = wheel::slotOffset(100, 0.72f, 0);
    EXPECT_NEAR(top.x, 0, 1e-4);
    EXPECT_NEAR(top.y, 72, 1e-4);
    const engine::Vec2 second = wheel::slotOffset(100, 0.43f, 1); // 150°: up and to the left
    EXPECT_NEAR(second.x, -43 * std::sqrt(3.0) / 2, 1e-4);
    EXPECT_NEAR(second.y, 21.5, 1e-4);
    const engine::Vec2 bottom = wheel::slotOffset(100, 0.72f, 3);
    EXPECT_NEAR(bottom.y, -72, 1e-4);
    EXPECT_FLOAT_EQ(wheel::slotRotation(2), -120);
}

TEST(WheelRules, TheLastMatchingSlotWinsAndNoMatchIsMinusOne) {
    const std::array<std::string, 6> texts{"50", "5", "100", "10", "50", "30"};
    EXPECT_EQ(wheel::landingSlot(texts, 5), 1);
    EXPECT_EQ(wheel::landingSlot(texts, 30), 5);
    EXPECT_EQ(wheel::landingSlot(texts, 50), 4); // slots 0 and 4 match
    EXPECT_EQ(wheel::landingSlot(texts, 7), -1);
    EXPECT_EQ(wheel::landingSlot({}, 0), -1); // empty labels never match
}

TEST(WheelRules, TheDiscEndsWithTheSlotUnderThePointerFromAnyStart) {
    const float starts[] = {0, 45, 179, 180, 181, 359.5f, 360, 725, 1000, -30, -200, -360, -1234};
    for (int slot = -1; slot < wheel::kSlotCount; ++slot) {
        EXPECT_FLOAT_EQ(wheel::targetAngle(slot), 60.0f * slot - 3600);
        for (float start : starts) {
            SCOPED_TRACE(::testing::Message() << "slot " << slot << " from " << start);
            const float end = wheel::finalAngle(start, slot);
            // The correction adds one turn back: nine backward turns end at 60·d − 3240.
            EXPECT_NEAR(end, 60.0f * slot - 3240, 1e-3);
            const float underPointer = std::fmod(std::fmod(end, 360.0f) + 360.0f, 360.0f);
            EXPECT_NEAR(underPointer, slot < 0 ? 300 : 60.0f * slot, 1e-3);
            // Always a long backward spin from where the disc stands: more than seven turns, fewer than
            // eleven.
            const float turned = end - std::fmod(start, 360.0f);
            EXPECT_LT(turned, -7 * 360);
            EXPECT_GT(turned, -11 * 360);
        }
    }
}

TEST(WheelRules, TypeOneIsCoinsAnyOtherKindDiamonds) {
    EXPECT_TRUE(wheel::paysCoins(1));
    EXPECT_FALSE(wheel::paysCoins(2));
    EXPECT_FALSE(wheel::paysCoins(0));
    EXPECT_FALSE(wheel::paysCoins(7));
}

} // namespace
