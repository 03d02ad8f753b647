// The daily check-in on screen: the calendar from the days done, plain and video collects against the
// development server, a refused check-in, what a partly granted video collect is worth (and that the
// player is told), closing while the request is out, and the back button.
#include "features/checkin/CheckinNode.h"

#include "ServerScreen.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Texture.h"
#include "kit/AdButton.h"
#include "kit/Button.h"
#include "kit/ScaleSprite.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/DiamondIndicator.h"
#include "modal/Container.h"
#include "scene/ContainerScene.h"

namespace {

// The tests put a CheckinNode into the container scene and trigger a plain or video collect, by
// tapping or by calling the node directly. Some run against the development server after signIn()
// and readStatus(), and others script the answers to reach refusals and extreme amounts. A video
// collect makes two requests in order, /check-in and then /addDiamond, and the second amount
// depends on the first answer. Balances change as soon as the answers are handled, while the
// counters and the closing of the node follow on the clock, so many checks are placed between
// advances of time.
class CheckinNodeTest : public ServerScreen {
  protected:
    // Starts a scene only when there is none, so a test can add counters to the scene first or
    // open several check-ins in a row without losing it.
    CheckinNode* open() {
        if (screen_->scene() == nullptr) {
            screen_->runScene();
        }
        CheckinNode* node = CheckinNode::create();
        EXPECT_NE(node, nullptr);
        ContainerScene::showNode(node);
        screen_->step();
        return node;
    }
    // The check-in status as the loading scene reads it.
    void readStatus() {
        bool done = false;
        Server::getServer()->checkInStatus(
            [&](bool ok, bool checkedIn, int32_t days, std::vector<int32_t> bonus) {
                EXPECT_TRUE(ok);
                Store::getStore()->checkedIn = checkedIn;
                Store::getStore()->checkInDays = days;
                Store::getStore()->checkInBonus = std::move(bonus);
                done = true;
            });
        ASSERT_TRUE(screen_->waitUntil([&] { return done; }));
        // Forgets the status request, so later path checks contain only what the collect itself
        // sent.
        paths_.clear();
    }
    // A tile without a texture gives an empty string, so a missing image fails the comparison
    // instead of dereferencing null.
    static std::string imageOf(engine::Sprite* tile) {
        return tile->getTexture() != nullptr ? tile->getTexture()->path() : "";
    }
    static engine::Node* numberOf(engine::Sprite* tile) {
        return tile->getChildByTag(CheckinNode::kNumberTag);
    }
    // The balance the server holds for the account, read separately from Player so a test can show
    // that the two agree.
    int64_t serverDiamonds() { return serverInteger("SELECT diamond FROM accounts WHERE uid = ?"); }
    bool isOpen() const { return screen_->scene()->getContainerNode()->isShowing(); }
};

TEST_F(CheckinNodeTest, ThreeDaysDoneShowThreePastTilesTodayAndTheFuture) {
    Store::getStore()->checkInDays = 3;
    Store::getStore()->checkInBonus = {10, 20, 30, 40, 50}; // short: the last two bonuses stay empty
    CheckinNode* node = open();
    const char* images[] = {"checkin_past.png",  "checkin_past.png",   "checkin_past.png",
                            "checkin_now.png",   "checkin_future.png", "checkin_future.png",
                            "checkin_future.png"};
    const char* bonuses[] = {"10", "20", "30", "40", "50", "", ""};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        engine::Sprite* tile = node->getTile(day);
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(imageOf(tile).find(images[day]), std::string::npos) << imageOf(tile);
        EXPECT_EQ(tile->getContentSize(), engine::Size(64, 85));
        // With three days done, tiles 0 to 2 are past and hide their number. Today, at index 3,
        // and the later days show theirs.
        EXPECT_EQ(numberOf(tile)->isVisible(), day >= 3);
        // Tiles are indexed from 0 but labelled from 1, and the bonus labels are likewise named
        // checkinBonus1 to checkinBonus7.
        EXPECT_EQ(dynamic_cast<engine::Label*>(numberOf(tile))->getString(), std::to_string(day + 1));
        auto* bonus = dynamic_cast<engine::Label*>(screen_->find("checkinBonus" + std::to_string(day + 1)));
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getString(), bonuses[day]);
    }
    // Rows of four and three under the title.
    EXPECT_FLOAT_EQ(node->getTile(0)->getPositionX(), 48);
    // Tile 4 opens the second row. With three tiles instead of four that row begins further right,
    // at 80 instead of 48.
    EXPECT_FLOAT_EQ(node->getTile(4)->getPositionX(), 80);
    EXPECT_FLOAT_EQ(node->getTile(4)->getPositionY(), 273 - 214.5f);
    EXPECT_EQ(node->getAdButton()->getMultiple(), 3);
    // The buttons follow the node's height. A height of 559 would give (559 - 459) / 2 + 22 = 72
    // for collect and 72 + 29 + 34.5 = 135.5 for the video button.
    const float collectY = (node->getContentSize().height - 459) / 2 + 22;
    EXPECT_FLOAT_EQ(node->getCollectButton()->getPositionY(), collectY);
    EXPECT_FLOAT_EQ(node->getAdButton()->getPositionY(), collectY + 29 + 69.0f / 2);
    EXPECT_NE(screen_->findByText("Collect"), nullptr);
}

TEST_F(CheckinNodeTest, APlainCollectTurnsTodayPastFliesTheDiamondsInAndCloses) {
    signIn(0, 0);
    readStatus();
    ASSERT_EQ(Store::getStore()->checkInDays, 0);
    CheckinNode* node = open();
    ASSERT_TRUE(screen_->tap(node->getCollectButton()));
    // Both buttons are locked together, as either one would start another check-in for the same
    // day.
    EXPECT_FALSE(node->getCollectButton()->isEnabled());
    EXPECT_FALSE(node->getAdButton()->isEnabled());
    ASSERT_TRUE(
        screen_->waitUntil([&] { return imageOf(node->getTile(0)).find("past") != std::string::npos; }));
    EXPECT_FALSE(numberOf(node->getTile(0))->isVisible());
    EXPECT_EQ(node->getTile(0)->getContentSize(), engine::Size(64, 85));
    EXPECT_EQ(Store::getStore()->checkInDays, 1);
    EXPECT_EQ(Player::getPlayer()->diamonds, 10);
    EXPECT_EQ(serverDiamonds(), 10);
    EXPECT_EQ(count("/app/event"), 1);
    // The two advances bracket the delay: still open after 0.9 s and closed after 1.1 s.
    screen_->advance(0.9);
    EXPECT_TRUE(isOpen());
    screen_->advance(0.2);
    EXPECT_FALSE(isOpen()) << "closed a second after the collect";
}

TEST_F(CheckinNodeTest, AVideoCollectOfATenDiamondDayAnimatesThirtyAndSendsCheckInThreeTimes) {
    signIn(0, 0);
    readStatus();
    CheckinNode* node = open();
    CurrencyNode* home = CurrencyNode::create(); // the main scene's counters, under the check-in
    screen_->scene()->addChild(home);
    ASSERT_TRUE(screen_->tap(node->getAdButton()));
    // The tap only asks for the video. The check-in starts once sendAd reports the result, so the
    // day is not used up before then.
    EXPECT_EQ(adCalls(), "showAd 1|");
    Platform::sendAd(true, 0);
    // Three times the day's 10. The player's balance is already 30 here, though the counter
    // checked below still shows 0 until the burst lands.
    ASSERT_TRUE(screen_->waitUntil([&] { return Player::getPlayer()->diamonds == 30; }));
    EXPECT_EQ(paths_, (std::vector<std::string>{"/check-in", "/app/event", "/addDiamond"}));
    // The server paid the day and then the two bonuses that make it three: it accepted exactly 30.
    EXPECT_EQ(serverDiamonds(), 30);
    // The ledger holds the 3x part by itself: 30 in total less the 10 paid by the check-in.
    EXPECT_EQ(serverInteger("SELECT diamond FROM ledger WHERE uid = ? AND reason = 'check-in 3x'"), 20);
    EXPECT_EQ(home->getDiamondIndicator()->getAmountLabel()->getString(), "0"); // still flying
    screen_->advance(1.05);
    EXPECT_FALSE(isOpen());
    // Together with the 1.05 s before, this makes 1.55 s. The counter therefore finishes although
    // the check-in node is already closed.
    screen_->advance(0.5); // the burst of 1.4625 s has landed
    EXPECT_EQ(home->getDiamondIndicator()->getAmountLabel()->getString(), "30");
}

TEST_F(CheckinNodeTest, ARefusedCheckInStillSendsTheTripleRequestWithZero) {
    Player::getPlayer()->diamonds = 0;
    scriptServer([](const std::string& path, const nlohmann::json&) -> std::string {
        return path == "/check-in" ? R"({"errno":9,"desc":"You have already checked in today"})"
                                   : R"({"errno":7,"desc":"Nothing to collect"})";
    });
    CheckinNode* node = open();
    // Calls the video form of collect directly, since the video itself plays no part in this case.
    node->collect(true);
    ASSERT_TRUE(
        screen_->waitUntil([&] { return screen_->findByText("Error, please try again.") != nullptr; }));
    const auto triple = bodiesFor("/addDiamond");
    ASSERT_EQ(triple.size(), 1u);
    EXPECT_EQ(triple[0]["description"], "Check In 3x");
    // A refused day is worth nothing, so the amount asked is 0 x 3 = 0. The request still goes
    // out.
    EXPECT_EQ(triple[0]["diamond"], 0);
    // Nothing was collected, so both buttons must work again and the node stays open for another
    // try.
    EXPECT_TRUE(node->getCollectButton()->isEnabled());
    EXPECT_TRUE(node->getAdButton()->isEnabled());
    EXPECT_EQ(Player::getPlayer()->diamonds, 0);
    EXPECT_TRUE(isOpen());
}

TEST_F(CheckinNodeTest, AVideoCollectWhoseTripleIsRefusedKeepsTheDayTheServerGranted) {
    Player::getPlayer()->diamonds = 0;
    // Two days done makes today the third tile, which is index 2 in the check below.
    Store::getStore()->checkInDays = 2;
    scriptServer([](const std::string& path, const nlohmann::json&) -> std::string {
        return path == "/check-in" ? R"({"errno":0,"data":{"diamond":30,"days":3}})"
                                   : R"({"errno":7,"desc":"Nothing to collect"})";
    });
    CheckinNode* node = open();
    node->collect(true);
    ASSERT_TRUE(screen_->waitUntil([&] { return bodiesFor("/addDiamond").size() == 1; }));
    screen_->step(2);
    // The request names the whole tripled amount, 30 x 3 = 90, not just the 60 on top of the day.
    EXPECT_EQ(bodiesFor("/addDiamond")[0]["diamond"], 90);
    EXPECT_EQ(Player::getPlayer()->diamonds, 30) << "the check-in's own 30, not the refused 90";
    EXPECT_NE(imageOf(node->getTile(2)).find("past"), std::string::npos);
    // A separate message, because only the extra was lost. The general error would suggest that
    // the day had failed too.
    EXPECT_NE(screen_->findByText(CheckinNode::kTripleRefusedText), nullptr) << "the player is told";
    EXPECT_EQ(screen_->findByText("Error, please try again."), nullptr) << "the day itself was collected";
    screen_->advance(1.1);
    EXPECT_FALSE(isOpen());
}

// What the video collect pays follows its answers: what the 3x answer says it credited, the balance
// it carries, and nothing the game cannot hold (no overflow of the day's bonus times three).
TEST_F(CheckinNodeTest, AVideoCollectPaysWhatItsAnswersSayAndNothingBeyondWhatTheGameHolds) {
    struct Case {
        const char* why;
        int32_t before;
        const char* checkIn; // the /check-in payload
        const char* triple;  // the /addDiamond answer
        int64_t asked;       // the 3x request's "diamond"
        int32_t after;
    };
    // Without details in the 3x answer the result is 5 + 90 = 95. A credit of 0 leaves 5 + 30 =
    // 35, unless the answer carries a balance, which then wins. For 2^30 the triple, 3221225472,
    // exceeds the int32 limit of 2147483647, so 0 is asked and only the day is paid: 1073741829.
    // INT_MAX on top of 5 does not fit either, so the balance stays at 5.
    const Case cases[] = {
        {"silent 3x: three times the day", 5, R"({"diamond":30,"days":3})", R"({"errno":0,"data":{}})", 90,
         95},
        {"credited 0 (paid before), no balance", 5, R"({"diamond":30,"days":3})",
         R"({"errno":0,"data":{"credited":0}})", 90, 35},
        {"credited 0 with the server's balance", 5, R"({"diamond":30,"days":3})",
         R"({"errno":0,"data":{"credited":0,"diamond":95}})", 90, 95},
        {"a day of 2^30: the triple cannot be held", 5, R"({"diamond":1073741824,"days":3})",
         R"({"errno":7,"desc":"Nothing to collect"})", 0, 1073741829},
        {"a day of INT_MAX onto a balance", 5, R"({"diamond":2147483647,"days":3})",
         R"({"errno":7,"desc":"Nothing to collect"})", 0, 5},
        {"a negative day pays nothing", 5, R"({"diamond":-100,"days":3})",
         R"({"errno":7,"desc":"Nothing to collect"})", 0, 5},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the wait below looks for exactly one /addDiamond body.
        bodies_.clear();
        Player::getPlayer()->diamonds = c.before;
        // A successful case moves the day count on, so it is put back before each node is created.
        Store::getStore()->checkInDays = 2;
        const std::string checkIn = std::string(R"({"errno":0,"data":)") + c.checkIn + "}";
        const std::string triple = c.triple;
        // The strings are captured by value, so the script does not depend on variables local to
        // this pass of the loop.
        scriptServer([checkIn, triple](const std::string& path, const nlohmann::json&) -> std::string {
            return path == "/check-in" ? checkIn : triple;
        });
        CheckinNode* node = open();
        node->collect(true);
        ASSERT_TRUE(screen_->waitUntil([&] { return bodiesFor("/addDiamond").size() == 1; })) << c.why;
        screen_->advance(2.0); // the fly-in lands, the node closes
        EXPECT_EQ(bodiesFor("/addDiamond")[0]["diamond"], c.asked) << c.why;
        EXPECT_EQ(Player::getPlayer()->diamonds, c.after) << c.why;
        // Cases that pay the day have closed their node by now. One left open would still be in
        // the container when the next case opens its own.
        if (isOpen()) {
            ContainerScene::dismiss(); // a refused day leaves it open
        }
        screen_->step();
    }
}

// Collect and the video collect are inert while a collect or its video is out: two taps in one frame,
// or 50 ms apart, check in once, and ask for one video and one 3x.
TEST_F(CheckinNodeTest, ADoubleTapChecksInOnceAndAsksForOneVideo) {
    scriptServer([](const std::string& path, const nlohmann::json&) -> std::string {
        return path == "/check-in" ? R"({"errno":0,"data":{"diamond":10,"days":1}})"
                                   : R"({"errno":0,"data":{"credited":20}})";
    });
    CheckinNode* node = open();
    ASSERT_TRUE(screen_->tap(node->getCollectButton()));
    screen_->tap(node->getCollectButton()); // the same frame
    screen_->step(3);
    screen_->tap(node->getCollectButton());
    screen_->step(3);
    EXPECT_EQ(bodiesFor("/check-in").size(), 1u);
    screen_->advance(1.5);
    // The second half needs the first node gone, and an ASSERT stops the test here if it is not.
    ASSERT_FALSE(isOpen());

    node = open();
    Platform::takeCalls();
    ASSERT_TRUE(screen_->tap(node->getAdButton()));
    screen_->tap(node->getAdButton());
    screen_->step(3); // 50 ms
    screen_->tap(node->getAdButton());
    EXPECT_EQ(adCalls(), "showAd 1|");
    Platform::sendAd(true, 0);
    screen_->step(6);
    // Bodies are not cleared between the halves, so this is one check-in from the plain collect
    // and one from the video. The single /addDiamond belongs to the video, as a plain collect
    // sends none.
    EXPECT_EQ(bodiesFor("/check-in").size(), 2u);
    EXPECT_EQ(bodiesFor("/addDiamond").size(), 1u);
}

TEST_F(CheckinNodeTest, ClosingWhileTheRequestIsOutStillCreditsWithoutTheFlyIn) {
    signIn(0, 0);
    readStatus();
    screen_->runScene();
    CurrencyNode* home = CurrencyNode::create();
    screen_->scene()->addChild(home);
    CheckinNode* node = open();
    // Starts the request without stepping a frame, so the back button is tapped while the answer
    // is still pending.
    node->collectButtonDidTap();
    ASSERT_TRUE(screen_->tap(screen_->find("backHomeButton")));
    EXPECT_FALSE(isOpen());
    // The node has left the container, so the test waits for a request that follows the check-in
    // and no longer reads the node.
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") == 1; }));
    screen_->step();
    EXPECT_EQ(Player::getPlayer()->diamonds, 10);
    EXPECT_EQ(home->getDiamondIndicator()->getAmountLabel()->getString(), "10") << "at once: no burst";
    // Two seconds is longer than the usual burst, so a credit delayed until a landing would show
    // up as a second 10.
    screen_->advance(2);
    EXPECT_EQ(Player::getPlayer()->diamonds, 10) << "credited once";
}

} // namespace
