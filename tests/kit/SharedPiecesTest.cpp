// The pieces many screens carry: the back-home button, the dark backdrop, the currency pair, the
// failed-operation toast with re-enabling, and the every-n-th interstitial counter.
#include "ScreenDriver.h"
#include "engine/base/MainQueue.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/Alert.h"
#include "kit/BackHomeButton.h"
#include "kit/DarkBackdrop.h"
#include "kit/FailedOperation.h"
#include "kit/InterstitialCounter.h"
#include "kit/currency/CoinIndicator.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

class SharedPiecesTest : public ::testing::Test {
  protected:
    void SetUp() override { scene = screen.runScene(); }
    void TearDown() override { kp::InterstitialCounter::setShowForTesting({}); }
    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
};

TEST_F(SharedPiecesTest, TheBackHomeButtonHoldsItsArrowAndCaption) {
    kp::Button* back = kp::BackHomeButton::create();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "backHomeButton");
    EXPECT_EQ(back->getContentSize(), (engine::Size{100, 44}));
    EXPECT_FALSE(back->isContentAdaptation());
    ASSERT_EQ(back->getChildrenCount(), 2u);
    engine::Node* arrow = back->getChildren()[0];
    engine::Node* caption = back->getChildren()[1];
    EXPECT_EQ(arrow->getContentSize(), (engine::Size{16, 22}));
    EXPECT_EQ(arrow->getPosition(), (engine::Vec2{22, 22}));
    EXPECT_EQ(caption->getContentSize(), (engine::Size{49, 12}));
    // With its anchor at (0, 0.5) the caption starts exactly at x 46 and is centred on half the
    // height. Being 49 wide it ends at 95, still inside the button's 100.
    EXPECT_EQ(caption->getPosition(), (engine::Vec2{46, 22}));
    EXPECT_EQ(caption->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
}

TEST_F(SharedPiecesTest, TheDarkBackdropRunsFromTopToBottomColour) {
    engine::GradientLayer* backdrop = kp::DarkBackdrop::create({375, 812});
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getStartColor(), (engine::Color4B{33, 33, 36, 255}));
    EXPECT_EQ(backdrop->getEndColor(), (engine::Color4B{61, 61, 69, 255}));
    EXPECT_EQ(backdrop->getVector(), (engine::Vec2{0, -1}));
    EXPECT_EQ(backdrop->getContentSize(), (engine::Size{375, 812}));
}

TEST_F(SharedPiecesTest, TheCurrencyPairIsTintedAnchoredAndPlacedFromTheTopRight) {
    CurrencyNode* pair = kp::CurrencyPair::create();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->getAnchorPoint(), (engine::Vec2{1, 1}));
    EXPECT_EQ(pair->getContentSize(), (engine::Size{0, 0}));
    EXPECT_EQ(pair->getCoinIndicator()->getAmountLabel()->getTextColor(),
              (engine::Color4B{229, 210, 176, 255}));
    kp::CurrencyPair::place(pair, {375, 812});
    // The anchor (1, 1) makes this the pair's top right corner: 375 − 18 = 357 across and 812 − 15
    // = 797 up.
    EXPECT_EQ(pair->getPosition(), (engine::Vec2{357, 797}));
}

TEST_F(SharedPiecesTest, AFailedOperationReenablesWhatWasDisabledAndShowsTheToast) {
    kp::Button* ok = kp::Button::create();
    kp::Button* other = kp::Button::create();
    // Construction alone disables both buttons; fail() then gives them back and returns the toast.
    kp::DisabledWhileBusy busy{ok, other};
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    kp::Alert* toast = busy.fail(scene);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(ok->isEnabled() && other->isEnabled());
    EXPECT_NE(screen.findByText("Error, please try again."), nullptr);
    // Disabled again by hand so that a second re-enabling would show. fail() has already used up
    // the one release, so release() must leave the button off.
    ok->setEnabled(false);
    busy.release(); // once only
    EXPECT_FALSE(ok->isEnabled());

    other->setEnabled(false);
    // A null entry in the list is skipped, while a null scene gives no toast at all.
    EXPECT_NE(kp::showFailedOperation(scene, {other, nullptr}), nullptr);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(kp::showFailedOperation(nullptr), nullptr);
}

TEST_F(SharedPiecesTest, EveryNthTapWaitsForTheInterstitialThenWorksOnALaterFrame) {
    std::vector<std::function<void()>> shown;
    kp::InterstitialCounter::setShowForTesting(
        [&](std::function<void()> ended) { shown.push_back(std::move(ended)); });
    kp::InterstitialCounter retry(3);
    int work = 0;
    const std::vector<bool> expected{false, false, true, false, false, true};
    for (bool interstitial : expected) {
        EXPECT_EQ(retry.tap([&] { ++work; }), interstitial);
    }
    // Taps 1, 2, 4 and 5 run their work inside tap() and return false, which makes 4.
    EXPECT_EQ(work, 4) << "taps 3 and 6 wait";
    ASSERT_EQ(shown.size(), 2u);
    shown[0]();
    EXPECT_EQ(work, 4) << "not inside the advertisement's completion";
    // The completion only queues the work of tap 3, and the next frame runs it, taking the count
    // from 4 to 5. The work of tap 6 stays pending because shown[1] is never called.
    screen.step();
    EXPECT_EQ(work, 5);
}

} // namespace
