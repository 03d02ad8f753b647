// The desktop's stand-in advertisement screen: raised over the running scene when an advertisement goes
// to the platform side, the outcome's line and a close button when it answers, gone by itself after a
// few seconds or at a tap on close; the game's completion runs as before.
#include "kit/AdSimulation.h"

#include "ShellFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "kit/Button.h"

#include <gtest/gtest.h>

namespace {

class AdSimulationTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen.runScene();
        kp::AdSimulation::install("Outcome switch: ad-outcome");
    }
    void TearDown() override {
        kp::AdSimulation::uninstall();
        ShellTest::TearDown();
    }
};

TEST_F(AdSimulationTest, ARewardedVideoShowsItsScreenThenTheOutcomeAndACloseButton) {
    int completions = 0;
    // Counts only completions that report success, so the 1 expected below means one successful
    // call; a failed one would leave it at 0.
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::RewardedVideo, "wheel",
                                      [&](bool ok, qn::Bridge::AdReason) { completions += ok ? 1 : 0; });
    screen.step();
    kp::AdSimulation* ad = kp::AdSimulation::current();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getContentSize(), engine::Director::getInstance().getVisibleSize()) << "it covers the game";
    EXPECT_TRUE(screen.wasDrawn("Rewarded video"));
    EXPECT_TRUE(screen.wasDrawn("Playing..."));
    EXPECT_TRUE(screen.wasDrawn("Outcome switch: ad-outcome"));
    EXPECT_FALSE(screen_test::ScreenDriver::isShown(ad->getCloseButton()));

    // Plays the platform's answer. The completion has to run inside this call, as the count is
    // checked before the next frame; the outcome's line is looked for only after one.
    qn::Bridge::getInstance()->adDidFinish(true, 0);
    EXPECT_EQ(completions, 1) << "the game is paid as before";
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Watched to the end: the reward is yours"));
    ASSERT_TRUE(screen.tap(screen.find(kp::AdSimulation::kCloseName)));
    EXPECT_EQ(kp::AdSimulation::current(), nullptr);
    EXPECT_EQ(screen.find(kp::AdSimulation::kName), nullptr);
}

// The line depends on the mode as well as on the outcome: success with reason 0 reads differently
// for an interstitial and an offerwall. The rows share one running scene, so each also checks that
// its screen is gone before the next begins.
TEST_F(AdSimulationTest, EachOutcomeSaysWhatHappenedAndTheScreenGoesByItself) {
    struct Case {
        qn::Bridge::AdMode mode;
        bool ok;
        int32_t reason;
        const char* title;
        const char* line;
    };
    using Mode = qn::Bridge::AdMode;
    for (const Case& c :
         {Case{Mode::RewardedVideo, false, 3, "Rewarded video", "Skipped before the end: no reward"},
          Case{Mode::RewardedVideo, false, 2, "Rewarded video", "The advertisement failed to play"},
          Case{Mode::Interstitial, false, 4, "Interstitial", "No advertisement available"},
          Case{Mode::Interstitial, true, 0, "Interstitial", "Shown to the end"},
          Case{Mode::Offerwall, true, 0, "Offerwall",
               "Offerwall closed: credits arrive the next time it opens"}}) {
        qn::Bridge::getInstance()->showAd(c.mode, "", [](bool, qn::Bridge::AdReason) {});
        screen.step();
        EXPECT_TRUE(screen.wasDrawn(c.title)) << c.line;
        qn::Bridge::getInstance()->adDidFinish(c.ok, c.reason);
        screen.step();
        EXPECT_TRUE(screen.wasDrawn(c.line)) << c.line;
        // A tenth of a second past the result's time and with no tap on close, so the screen has
        // to leave by its own timer.
        screen.advance(kp::AdSimulation::kResultSeconds + 0.1);
        EXPECT_EQ(screen.find(kp::AdSimulation::kName), nullptr) << c.line;
    }
}

TEST_F(AdSimulationTest, ANewAdvertisementReplacesTheScreenOfTheOldOne) {
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::Interstitial, "",
                                      [](bool, qn::Bridge::AdReason) {});
    screen.step();
    // The first advertisement has had no answer yet, so its screen is still up and has to make way
    // for the new one.
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::RewardedVideo, "",
                                      [](bool, qn::Bridge::AdReason) {});
    screen.step();
    // Counted with findAll, because a single find could not tell one screen from two of the same
    // name.
    EXPECT_EQ(screen.findAll([](engine::Node* n) { return n->getName() == kp::AdSimulation::kName; }).size(),
              1u);
    EXPECT_TRUE(screen.wasDrawn("Rewarded video"));
    EXPECT_FALSE(screen.wasDrawn("Interstitial"));
}

} // namespace
