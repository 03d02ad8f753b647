// The daily check-in's plain rules: tile rows of four and three, each day's state, number and bonus,
// and what a collect is worth after the server's answers.
#include "features/checkin/CheckinRules.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckinRules, SevenTilesInRowsOfFourAndThree) {
    const engine::Size panel{312, 273};
    struct Case {
        int day;
        float x, y;
    };
    const Case cases[] = {
        {0, 48, 273 - 120.5f},
        {3, 48 + 216, 273 - 120.5f}, // first row: days 1–4
        {4, 80, 273 - 214.5f},
        {6, 80 + 144, 273 - 214.5f}, // second row: days 5–7
    };
    for (const Case& c : cases) {
        const engine::Vec2 centre = checkin::tileCentre(c.day, panel);
        EXPECT_FLOAT_EQ(centre.x, c.x) << c.day;
        EXPECT_FLOAT_EQ(centre.y, c.y) << c.day;
    }
}

TEST(CheckinRules, DaysDoneArePastTheNextIsNowTheRestFuture) {
    using checkin::DayState;
    const DayState expected[] = {DayState::Past,   DayState::Past,   DayState::Past,  DayState::Now,
                                 DayState::Future, DayState::Future, DayState::Future};
    for (int day = 0; day < checkin::kDayCount; ++day) {
        EXPECT_EQ(checkin::dayState(day, 3), expected[day]) << day;
        EXPECT_EQ(checkin::showsDayNumber(day, 3), day >= 3) << day;
    }
    EXPECT_EQ(checkin::dayState(0, 0), DayState::Now);
    EXPECT_EQ(checkin::dayState(6, 7), DayState::Past);
    EXPECT_STREQ(checkin::imageOf(DayState::Past), "checkin_past.png");
    EXPECT_STREQ(checkin::imageOf(DayState::Now), "checkin_now.png");
    EXPECT_STREQ(checkin::imageOf(DayState::Future), "checkin_future.png");
}

TEST(CheckinRules, MissingBonusEntriesAreEmpty) {
    const std::vector<int32_t> bonus{10, 20, 30};
    EXPECT_EQ(checkin::bonusText(bonus, 0), "10");
    EXPECT_EQ(checkin::bonusText(bonus, 2), "30");
    EXPECT_EQ(checkin::bonusText(bonus, 3), "");
    EXPECT_EQ(checkin::bonusText({}, 0), "");
}

TEST(CheckinRules, ACollectIsWorthWhatTheServerGranted) {
    struct Case {
        bool isAd, checkInOk;
        int32_t diamond;
        bool tripleOk;
        bool checkedIn;
        int32_t amount;
        bool tripleRefused = false;
    };
    const Case cases[] = {
        {false, true, 10, false, true, 10},      // plain
        {false, false, 0, false, false, 0},      // plain, refused
        {true, true, 10, true, true, 30},        // video, both granted
        {true, true, 10, false, true, 10, true}, // video, the 3x refused: the check-in still paid the day
        {true, false, 0, true, false, 0},        // video, check-in refused: nothing, whatever the 3x said
        {true, false, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        const checkin::Outcome o = checkin::outcomeOf(c.isAd, c.checkInOk, c.diamond, c.tripleOk);
        EXPECT_EQ(o.checkedIn, c.checkedIn) << c.isAd << c.checkInOk << c.tripleOk;
        EXPECT_EQ(o.amount, c.amount) << c.isAd << c.checkInOk << c.tripleOk;
        EXPECT_EQ(o.tripleRefused, c.tripleRefused) << c.isAd << c.checkInOk << c.tripleOk;
    }
}

} // namespace
