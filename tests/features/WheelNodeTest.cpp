// The lucky wheel on screen: its layout, the spin buttons by count and limit, spins against the
// development server and a scripted one (the landing slot, the disc's last angle, the pay-out by kind
// with the fly-in), failures, closing mid-spin and the interstitial on leaving.
#include "features/wheel/WheelNode.h"

#include "ServerScreen.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "features/wheel/WheelRules.h"
#include "kit/Button.h"
#include "kit/currency/CoinIndicator.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/DiamondIndicator.h"
#include "modal/Container.h"
#include "scene/ContainerScene.h"

#include <cmath>

namespace {

// The index in this list is the slot number and each entry is {type, value}. The six pairs are all
// different, so a prize copied from here matches exactly one slot.
const std::vector<Wheel> kRewards{{1, 50}, {2, 5}, {1, 100}, {2, 10}, {1, 300}, {2, 30}};

class WheelNodeTest : public ServerScreen {
  protected:
    // Zero spins out of five leaves the free spin available, and empty balances let a test compare
    // Player directly with the prize.
    void SetUp() override {
        ServerScreen::SetUp();
        Store* store = Store::getStore();
        store->wheels = kRewards;
        store->wheelSpinCount = 0;
        store->wheelSpinLimit = 5;
        Player::getPlayer()->coins = 0;
        Player::getPlayer()->diamonds = 0;
        Player::getPlayer()->wheel = 0;
    }

    // Runs the scene before showing the node, then steps one frame. Tests either fill Store before
    // calling this or call updateButtonStatus() after a later change. Loops call it once per case,
    // so each case gets a new wheel.
    WheelNode* open() {
        screen_->runScene();
        WheelNode* node = WheelNode::create();
        EXPECT_NE(node, nullptr);
        ContainerScene::showNode(node);
        screen_->step();
        return node;
    }
    // A scripted server whose spin lands on this reward (or refuses with errno 9 when ok is false).
    void scriptSpin(Wheel prize, bool ok = true) {
        // The prize and the flag are captured by value because the handler answers requests after
        // scriptSpin() has returned, when references to its parameters would dangle. Every path
        // other than the spin gets a plain success, so the event request does not fail.
        scriptServer([prize, ok](const std::string& path, const nlohmann::json&) -> std::string {
            if (path == "/lucky-wheel") {
                return ok ? nlohmann::json{{"errno", 0},
                                           {"data", {{"type", prize.type}, {"value", prize.value}}}}
                                .dump()
                          : R"({"errno":9,"desc":"No spins left today"})";
            }
            return R"({"errno":0})";
        });
    }
    static bool shown(engine::Node* node) { return screen_test::ScreenDriver::isShown(node); }
    // Brings any angle into one turn from 0 up to 360. fmod keeps the sign of its input, hence the
    // added turn and the second fmod: -500 becomes -140, then 220; 725 becomes 5, then 365, then 5
    // again.
    static float under(float angle) { return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f); }
};

TEST_F(WheelNodeTest, EachSlotShowsTheCurrencyItPays) {
    WheelNode* node = open();
    for (int i = 0; i < wheel::kSlotCount; ++i) {
        // A missing child and a child of another class both come out of the cast as null, so the
        // assertion below catches either before the icon is used.
        auto* icon = dynamic_cast<engine::Sprite*>(
            node->getDisc()->getChildByName("wheelSlotIcon" + std::to_string(i)));
        ASSERT_NE(icon, nullptr) << i;
        ASSERT_NE(icon->getTexture(), nullptr) << i;
        const std::string& path = icon->getTexture()->path();
        const std::string wanted =
            kRewards[static_cast<std::size_t>(i)].type == 1 ? "/coin.png" : "/diamond.png";
        // Compares only the end of the path, so the asset folder does not matter. The min() keeps
        // the unsigned subtraction from wrapping when the path is shorter than the wanted ending;
        // the whole path is compared then.
        EXPECT_EQ(path.substr(path.size() - std::min(path.size(), wanted.size())), wanted)
            << i << ": " << path;
    }
}

TEST_F(WheelNodeTest, SixSlotsGoCounterClockwiseWithTheRewardsOnTheirLabels) {
    WheelNode* node = open();
    engine::Sprite* disc = node->getDisc();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_NEAR(disc->getPositionX(), visible.width / 2, 1e-3);
    // A block 420 high is centred vertically and the disc's centre lies 156 below its top. For a
    // visible height of 1000 the margin is 290, the block's top 710 and the centre 554.
    EXPECT_NEAR(disc->getPositionY(), visible.height - (visible.height - 420) / 2 - 156, 1e-3);
    EXPECT_EQ(disc->getContentSize(), engine::Size(261, 261));
    for (int i = 0; i < wheel::kSlotCount; ++i) {
        auto* label = dynamic_cast<engine::Label*>(disc->getChildByTag(777 + i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->getString(), std::to_string(kRewards[static_cast<std::size_t>(i)].value));
        // The label's turn cancels the disc's: when the disc stops at 60 * i, slot i is at the top
        // and its text stands upright.
        EXPECT_FLOAT_EQ(label->getRotation(), -60.0f * static_cast<float>(i));
        // Child positions count from the disc's corner, so half of 261 is taken off to measure
        // from its centre. The labels sit on a circle of radius 130.5 * 0.72 = 93.96.
        const engine::Vec2 offset = label->getPosition() - engine::Vec2{130.5f, 130.5f};
        EXPECT_NEAR(std::hypot(offset.x, offset.y), 130.5f * 0.72f, 1e-3);
    }
    EXPECT_GT(disc->getChildByTag(777)->getPositionY(), 130.5f); // slot 0 at the top
    EXPECT_LT(disc->getChildByTag(778)->getPositionX(), 130.5f); // slot 1 to its left
    // The spin buttons stand 57 + 51 + 26 below the wheel's bottom edge.
    EXPECT_NEAR(node->getStartButton()->getPositionY(), disc->getPositionY() - 156 - 57 - 51 - 26, 1e-3);
}

TEST_F(WheelNodeTest, TheButtonsFollowTheSpinCountAndLimit) {
    WheelNode* node = open();
    EXPECT_TRUE(shown(node->getStartButton()));
    EXPECT_FALSE(shown(node->getAdButton()));

    // Count equal to limit is the boundary case: the free spin is gone, so the video button takes
    // its place, but no spin is left for it to give.
    Store::getStore()->wheelSpinCount = 3;
    Store::getStore()->wheelSpinLimit = 3;
    node->updateButtonStatus();
    EXPECT_FALSE(shown(node->getStartButton()));
    EXPECT_TRUE(shown(node->getAdButton()));
    EXPECT_FALSE(node->getAdButton()->isEnabled());
    screen_->step();
    EXPECT_EQ(node->getAdButton()->getCurrentImage()->getColor(), engine::Button::kDimmedColor)
        << "at the limit the video spin looks switched off";
    // The tap is expected to report true even on a disabled button, so its result does not show
    // that anything happened. The empty list of ad calls does.
    EXPECT_TRUE(screen_->tap(node->getAdButton()));
    EXPECT_EQ(adCalls(), "") << "a disabled button asks for no video";
}

TEST_F(WheelNodeTest, AFreeSpinAgainstTheServerStopsOnThePrizeAndPaysIt) {
    signIn(0, 0);
    WheelNode* node = open();
    ASSERT_TRUE(screen_->tap(node->getStartButton()));
    // Both buttons are locked as soon as the tap is handled, before the server's answer arrives.
    EXPECT_FALSE(node->getStartButton()->isEnabled());
    EXPECT_FALSE(node->getAdButton()->isEnabled());
    // A running action on the disc is the sign that the answer has come and the landing slot is
    // chosen. Reading the slot or the spin count earlier would race the request.
    ASSERT_TRUE(screen_->waitUntil([&] { return node->getDisc()->getNumberOfRunningActions() > 0; }));
    EXPECT_EQ(paths_, (std::vector<std::string>{"/lucky-wheel", "/app/event"}));
    // The server picks the prize here, so the test reads the recorded spin back and derives every
    // later expectation from it.
    const int64_t type = serverInteger("SELECT type FROM spins WHERE uid = ?");
    const int64_t value = serverInteger("SELECT value FROM spins WHERE uid = ?");
    EXPECT_EQ(Store::getStore()->wheelSpinCount, 1);
    EXPECT_EQ(Player::getPlayer()->wheel, 1);
    const int slot = node->getLandingSlot();
    ASSERT_GE(slot, 0);
    EXPECT_EQ(node->slotText(slot), std::to_string(value));

    // The small extra time carries the clock past the end of the rotation, so that what follows
    // the stop has run too.
    screen_->advance(wheel::kSpinSeconds + 0.05);
    EXPECT_NEAR(under(node->getDisc()->getRotation()), 60.0f * static_cast<float>(slot), 1e-2);
    EXPECT_FALSE(shown(node->getStartButton())); // the free spin is used
    EXPECT_TRUE(shown(node->getAdButton()));
    EXPECT_TRUE(node->getAdButton()->isEnabled());
    // Player holds the prize at once; the counters show it when the burst has landed.
    const bool coins = type == 1;
    EXPECT_EQ(coins ? Player::getPlayer()->coins : Player::getPlayer()->diamonds, value);
    EXPECT_EQ(serverInteger(coins ? "SELECT coin FROM accounts WHERE uid = ?"
                                  : "SELECT diamond FROM accounts WHERE uid = ?"),
              value);
    // The two getters return different pointer types, and the conditional needs a common one, so
    // both are cast to the base indicator.
    kp::CurrencyIndicator* indicator =
        coins ? static_cast<kp::CurrencyIndicator*>(node->getCurrency()->getCoinIndicator())
              : static_cast<kp::CurrencyIndicator*>(node->getCurrency()->getDiamondIndicator());
    EXPECT_EQ(indicator->getAmountLabel()->getString(), "0");
    screen_->advance(1.6);
    EXPECT_EQ(indicator->getAmountLabel()->getString(), std::to_string(value));
}

TEST_F(WheelNodeTest, TheLastMatchingSlotWinsAndNoMatchStopsAtMinusSixty) {
    // {1, 50} stands in slots 0 and 4, and the first case expects 4. This has to be in Store
    // before the wheel is opened.
    Store::getStore()->wheels = {{1, 50}, {2, 5}, {1, 100}, {2, 10}, {1, 50}, {2, 30}};
    struct Case {
        Wheel prize;
        int slot;
        float start;
    };
    // Starting angles across and beyond a turn, negative ones too, and every slot.
    const Case cases[] = {{{1, 50}, 4, 0},    {{2, 5}, 1, 200},  {{1, 100}, 2, 400}, {{2, 10}, 3, -100},
                          {{2, 30}, 5, -500}, {{1, 7}, -1, 725}, {{2, 77}, -1, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize.value);
        scriptSpin(c.prize);
        WheelNode* node = open();
        node->getDisc()->setRotation(c.start);
        node->startButtonDidTap();
        ASSERT_TRUE(screen_->waitUntil([&] { return node->getDisc()->getNumberOfRunningActions() > 0; }));
        EXPECT_EQ(node->getLandingSlot(), c.slot);
        screen_->advance(wheel::kSpinSeconds + 0.05);
        // The first check compares the full angle, whole turns included, with the rule's own
        // function. The second does not depend on that function: slot 4 must end at 240 and no
        // match at 300, which is -60 within one turn.
        EXPECT_NEAR(node->getDisc()->getRotation(), wheel::finalAngle(c.start, c.slot), 1e-2);
        EXPECT_NEAR(under(node->getDisc()->getRotation()),
                    c.slot < 0 ? 300 : 60.0f * static_cast<float>(c.slot), 1e-2);
        // Seven spins in a row would take the count past the limit of 5, so each case starts again
        // from a free spin.
        Store::getStore()->wheelSpinCount = 0;
    }
}

TEST_F(WheelNodeTest, TypeOneRaisesCoinsAnyOtherKindDiamonds) {
    struct Case {
        Wheel prize;
        int32_t coins, diamonds;
    };
    // Type 3 is in no slot of the wheel, so the disc stops at the no-match angle, yet the prize is
    // still paid, as diamonds.
    const Case cases[] = {{{1, 300}, 300, 0}, {{2, 30}, 0, 30}, {{3, 7}, 0, 7}};
    for (const Case& c : cases) {
        Player::getPlayer()->coins = 0;
        Player::getPlayer()->diamonds = 0;
        scriptSpin(c.prize);
        WheelNode* node = open();
        node->startButtonDidTap();
        ASSERT_TRUE(screen_->waitUntil([&] { return node->getDisc()->getNumberOfRunningActions() > 0; }));
        screen_->advance(wheel::kSpinSeconds + 0.05);
        EXPECT_EQ(Player::getPlayer()->coins, c.coins) << c.prize.type;
        EXPECT_EQ(Player::getPlayer()->diamonds, c.diamonds) << c.prize.type;
        // The burst springs up at the world origin.
        EXPECT_FALSE(screen_
                         ->findAll([](engine::Node* n) {
                             auto* s = dynamic_cast<engine::Sprite*>(n);
                             // A sprite hanging directly from the running scene at this z-order is
                             // taken for the burst; the icons on the wheel have other parents.
                             return s != nullptr &&
                                    s->getParent() == engine::Director::getInstance().getRunningScene() &&
                                    s->getLocalZOrder() == 10000;
                         })
                         .empty());
        // Lets the burst finish before the next case opens its own wheel.
        screen_->advance(1.6);
        Store::getStore()->wheelSpinCount = 0;
    }
}

// Prizes near the integer limits never overflow a balance, and a negative prize changes nothing.
TEST_F(WheelNodeTest, APrizeTheGameCannotHoldOrANegativeOneChangesNoBalance) {
    struct Case {
        Wheel prize;
        int32_t before, after;
    };
    // A prize that does not fit is dropped whole, not cut to the maximum. Two times 1 << 30 is
    // 2147483648, one more than int32_t holds, so the balance stays; 1 << 29 onto 1 << 30 gives
    // 1610612736 and is paid in full.
    const Case cases[] = {{{1, 2147483647}, 100, 100},
                          {{1, 1 << 30}, 1 << 30, 1 << 30},
                          {{1, 1 << 29}, 1 << 30, (1 << 30) + (1 << 29)},
                          {{2, 536870912}, 2147483000, 2147483000},
                          {{1, -100}, 100, 100}};
    for (const Case& c : cases) {
        // Both balances get the same start because the prize's type decides which one is read at
        // the end.
        Player::getPlayer()->coins = c.before;
        Player::getPlayer()->diamonds = c.before;
        scriptSpin(c.prize);
        WheelNode* node = open();
        node->startButtonDidTap();
        ASSERT_TRUE(screen_->waitUntil([&] { return node->getDisc()->getNumberOfRunningActions() > 0; }));
        screen_->advance(wheel::kSpinSeconds + 1.6);
        const int32_t paid = c.prize.type == 1 ? Player::getPlayer()->coins : Player::getPlayer()->diamonds;
        EXPECT_EQ(paid, c.after) << c.prize.value << " onto " << c.before;
        Store::getStore()->wheelSpinCount = 0;
    }
}

TEST_F(WheelNodeTest, AFailedVideoLeavesTheButtonsAndShowsTheToast) {
    // One spin already used puts the video button on screen in place of the free one.
    Store::getStore()->wheelSpinCount = 1;
    WheelNode* node = open();
    ASSERT_TRUE(screen_->tap(node->getAdButton()));
    EXPECT_EQ(adCalls(), "showAd 1|");
    Platform::sendAd(false, 0);
    screen_->step();
    EXPECT_NE(screen_->findByText("Error, please try again."), nullptr);
    EXPECT_TRUE(node->getAdButton()->isEnabled());
    // A failed video must not reach the server: neither a spin nor an event has been requested.
    EXPECT_TRUE(paths_.empty());

    scriptSpin({2, 10});
    ASSERT_TRUE(screen_->tap(node->getAdButton()));
    Platform::sendAd(true, 0);
    // The event request follows the spin request, so waiting for it covers both.
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") == 1; }));
    ASSERT_EQ(bodiesFor("/app/event").size(), 1u);
    EXPECT_EQ(bodiesFor("/app/event")[0]["eventCode"], "spin_ad_click");
}

// The spin and video buttons are inert while a spin or its video is out: two taps in one frame, or 50 ms
// apart, ask for one spin, and for one video and its one spin.
TEST_F(WheelNodeTest, ADoubleTapAsksForOneSpinAndOneVideo) {
    scriptSpin({2, 10});
    WheelNode* node = open();
    ASSERT_TRUE(screen_->tap(node->getStartButton()));
    // The results of the repeated taps are ignored on purpose; the request and ad counts below
    // decide the test.
    screen_->tap(node->getStartButton()); // the same frame
    screen_->step(3);
    screen_->tap(node->getStartButton());
    screen_->advance(wheel::kSpinSeconds + 0.5);
    EXPECT_EQ(count("/lucky-wheel"), 1);
    EXPECT_EQ(Store::getStore()->wheelSpinCount, 1);

    ASSERT_TRUE(shown(node->getAdButton()));
    ASSERT_TRUE(screen_->tap(node->getAdButton()));
    screen_->tap(node->getAdButton());
    screen_->step(3); // 50 ms
    screen_->tap(node->getAdButton());
    // Checked before the video reports its end, while the lock still has to hold: three taps, one
    // call.
    EXPECT_EQ(adCalls(), "showAd 1|");
    Platform::sendAd(true, 0);
    screen_->advance(wheel::kSpinSeconds + 0.5);
    EXPECT_EQ(count("/lucky-wheel"), 2);
    EXPECT_EQ(Store::getStore()->wheelSpinCount, 2);
}

TEST_F(WheelNodeTest, ARefusedSpinRestoresTheButtonsWithinTheLimit) {
    Store::getStore()->wheelSpinCount = 2;
    Store::getStore()->wheelSpinLimit = 3;
    scriptSpin({}, false);
    WheelNode* node = open();
    // Calls the spin directly, without a tap or a video. The empty prize in the script is never
    // sent, because a refusal carries no data.
    node->wheelRotate(true);
    ASSERT_TRUE(
        screen_->waitUntil([&] { return screen_->findByText("Error, please try again.") != nullptr; }));
    EXPECT_TRUE(node->getAdButton()->isEnabled());
    EXPECT_EQ(Store::getStore()->wheelSpinCount, 2);
    EXPECT_EQ(Player::getPlayer()->wheel, 0);

    // At the limit a refusal leaves the video button off, as the status says.
    Store::getStore()->wheelSpinCount = 3;
    node->wheelRotate(true);
    // The toast of the first refusal may still be on screen, so its text would prove nothing here.
    // The request counts do, and they show that a refused spin sends its event as well.
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/lucky-wheel") == 2 && count("/app/event") == 2; }));
    screen_->step();
    EXPECT_FALSE(node->getAdButton()->isEnabled());
}

TEST_F(WheelNodeTest, ClosingMidSpinOrBeforeTheAnswerStillShowsThePrizeOnce) {
    CurrencyNode* home = nullptr;
    scriptSpin({2, 30});
    // Closed while the disc turns.
    WheelNode* node = open();
    // A second set of counters outside the wheel shows whether the prize reaches the screen that
    // remains after closing.
    home = CurrencyNode::create();
    screen_->scene()->addChild(home);
    node->startButtonDidTap();
    ASSERT_TRUE(screen_->waitUntil([&] { return node->getDisc()->getNumberOfRunningActions() > 0; }));
    screen_->advance(1);
    ContainerScene::dismiss(node);
    screen_->step();
    EXPECT_EQ(Player::getPlayer()->diamonds, 30);
    EXPECT_EQ(home->getDiamondIndicator()->getAmountLabel()->getString(), "30");
    // Runs well past the time the disc would have stopped, so a leftover callback paying again
    // would show up as 60.
    screen_->advance(6);
    EXPECT_EQ(Player::getPlayer()->diamonds, 30) << "paid once";

    // Closed before the server answered: the event first, the spin counted, the prize shown.
    WheelNode* second = WheelNode::create();
    ContainerScene::showNode(second);
    screen_->step();
    second->startButtonDidTap();
    // Dismissed without a frame in between, so the answer finds the wheel already closed.
    ContainerScene::dismiss(second);
    // The count includes the event of the first spin, and the 60 diamonds below are likewise both
    // prizes together.
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") == 2; }));
    screen_->step();
    EXPECT_EQ(Player::getPlayer()->diamonds, 60);
    EXPECT_EQ(Store::getStore()->wheelSpinCount, 2);
    EXPECT_EQ(home->getDiamondIndicator()->getAmountLabel()->getString(), "60");
}

TEST_F(WheelNodeTest, TheBackButtonClosesTheWheelThenShowsAnInterstitial) {
    // The extra reference keeps the node alive after it leaves the scene, so that its parent can
    // still be read below.
    engine::RefPtr<WheelNode> node(open());
    ASSERT_TRUE(screen_->tap(screen_->find("backHomeButton")));
    EXPECT_FALSE(screen_->scene()->getContainerNode()->isShowing());
    EXPECT_EQ(node->getParent(), nullptr);
    // Kind 2 is the interstitial, where the video spin asks for kind 1.
    EXPECT_EQ(adCalls(), "showAd 2|");
}

} // namespace
