/*
 * Records a thousand rounds and checks that the window keeps just the newest kRounds, oldest
 * first, while recorded() goes on counting them all.
 */
#include "model/LayoutWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutWindow, KeepsTheLatestRoundsInOrderAndCountsEveryRound) {
    LayoutWindow window;
    EXPECT_TRUE(window.empty());
    constexpr int kPlayed = 1000; // a long session
    for (int round = 1; round <= kPlayed; ++round) {
        window.record(FruitLayoutRound({FruitLayoutModel{}}, round));
    }
    EXPECT_EQ(window.recorded(), static_cast<std::size_t>(kPlayed));
    ASSERT_EQ(window.size(), LayoutWindow::kRounds);
    EXPECT_EQ(window.back().style, kPlayed);
    // The style carries the round number, so the oldest one kept is 1000 − kRounds + 1; a window
    // of 10 would start at 991.
    EXPECT_EQ(window[0].style, kPlayed - static_cast<int>(LayoutWindow::kRounds) + 1);
    for (std::size_t i = 1; i < window.size(); ++i) {
        EXPECT_EQ(window[i].style, window[i - 1].style + 1);
    }
}

} // namespace
