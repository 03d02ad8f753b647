// The round engine's reply rules with a scripted server (the server client's transport answers as the
// test says): a cleared round without a level-up opening round index + 1 past the level's last round,
// a failed round start or settlement saying so and asked again by the next tap on the play area, a
// failed settlement that still lets a retry restart, replies that arrive after the node left the
// stage, and a level-up reward that is never lost nor holds the player (refused for good, left behind,
// a video that ends after its screen).
#include "GameScreenFixture.h"
#include "game/outcome/ContinueNode.h"
#include "game/outcome/GameOverNode.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/RewardNode.h"
#include "kit/AdButton.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/InterstitialCounter.h"
#include "kit/currency/CoinIndicator.h"
#include "net/Server.h"

#include <deque>
#include <limits>
#include <map>

namespace {

class RoundReplies : public GameScreenTest {
  protected:
    struct Pending {
        std::string path;
        Server::TransportDone done;
    };

    void SetUp() override {
        GameScreenTest::SetUp();
        Server::getServer()->setTransportForTesting([this](const Server::OutgoingRequest& request,
                                                           Server::TransportDone done) {
            const std::string path = request.url.substr(request.url.find('/', request.url.find("//") + 2));
            if (path == "/app/event") {
                done(true, 200, R"({"errno":0,"data":{}})");
                return;
            }
            pending.push_back({path, std::move(done)});
        });
        Player::getPlayer()->level = 1;
        Player::getPlayer()->coins = 0;
        runPlayScene();
    }
    void TearDown() override {
        Server::getServer()->setTransportForTesting(nullptr);
        Server::getServer()->setLogObserverForTesting(nullptr);
        kp::InterstitialCounter::setShowForTesting({});
    }

    // The bodies of the requests sent from now on, by path.
    void recordBodies() {
        Server::getServer()->setLogObserverForTesting([this](const std::string& line) {
            if (line.rfind("API: ", 0) == 0) {
                lastPath_ = line.substr(line.find('/', line.find("//") + 2));
            } else if (line.rfind("request json: \n", 0) == 0) {
                bodies[lastPath_].push_back(nlohmann::json::parse(line.substr(line.find('\n') + 1)));
            }
        });
    }
    // Drops the oldest request's answer, as a dead connection does.
    void lose(const std::string& path) {
        ASSERT_FALSE(pending.empty()) << "no request for " << path;
        Pending next = std::move(pending.front());
        pending.pop_front();
        ASSERT_EQ(next.path, path);
        next.done(false, -1, "");
        screen.step(2);
    }
    RewardNode* showReward(
        int diamonds, std::function<void()> onCollect = [] {}) {
        RewardNode* reward = RewardNode::create(diamonds, std::move(onCollect), game);
        ContainerScene::showNode(reward);
        screen.step();
        return reward;
    }

    // Answers the oldest request, which must be for `path`.
    void answer(const std::string& path, const std::string& body) {
        ASSERT_FALSE(pending.empty()) << "no request for " << path;
        Pending next = std::move(pending.front());
        pending.pop_front();
        ASSERT_EQ(next.path, path);
        next.done(true, 200, body);
        screen.step(2);
    }
    void openRound(const std::string& token = "t1") {
        answer("/game/start", R"({"errno":0,"data":{"id":")" + token + R"("}})");
        ASSERT_TRUE(game->roundIsStart());
    }

    std::deque<Pending> pending;
    std::map<std::string, std::vector<nlohmann::json>> bodies;
    std::string lastPath_;
};

TEST_F(RoundReplies, AClearedRoundWithoutLevelUpOpensTheNextIndexEvenPastTheLevel) {
    game->gameStart();
    screen.step();
    openRound();
    EXPECT_EQ(game->getRoundCount(), 1);
    clearBoard();
    screen.advance(GameNode::kSettleDelay);
    answer("/game/end", R"({"errno":0,"data":{"level":1,"rewardCoin":9,"rewardDiamond":0,"coin":9}})");
    EXPECT_EQ(topModal(), nullptr);      // no level-up, no reward screen
    EXPECT_EQ(game->getRoundIndex(), 1); // past R − 1 = 0
    EXPECT_EQ(game->getRoundID(), 2);    // the first id of level 2
    EXPECT_EQ(Player::getPlayer()->coins, 9);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().path, "/game/start");
}

// A round that cannot be opened says so, and the next tap on the play area asks again (it throws
// nothing); the way home stays open meanwhile.
TEST_F(RoundReplies, AFailedRoundStartSaysSoAndTheNextTapOnThePlayAreaAsksAgain) {
    game->gameStart();
    screen.step();
    answer("/game/start", R"({"errno":5,"desc":"no"})");
    EXPECT_FALSE(game->roundIsStart());
    EXPECT_EQ(game->currentFruitsCount(), 0);
    EXPECT_TRUE(game->awaitsRetry());
    EXPECT_EQ(childrenOfKind<kp::Alert>(game), 1) << "the failed-operation toast";
    EXPECT_TRUE(game->getCastArea()->isVisible());
    EXPECT_TRUE(game->getReturnButton()->isVisible());
    ASSERT_TRUE(screen.tap(game->getCastArea()));
    EXPECT_EQ(game->getChildByName("thrownWeapon0"), nullptr) << "the tap throws nothing";
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(game->awaitsRetry());
    screen.tap(game->getCastArea()); // while the request is out: nothing more
    EXPECT_EQ(pending.size(), 1u);
    answer("/game/start", R"({"errno":0,"data":{"id":"t9"}})");
    EXPECT_TRUE(game->roundIsStart());
    EXPECT_GT(game->currentFruitsCount(), 0);

    // Failed again: home is still the other way on.
    game->gameEnd();
    answer("/game/end", R"({"errno":0,"data":{"level":1,"rewardCoin":0,"rewardDiamond":0}})");
    gameEnds = 0;
    game->gameStart();
    screen.step();
    answer("/game/start", R"({"errno":12})");
    ASSERT_TRUE(screen.tap(game->getReturnButton()));
    ASSERT_TRUE(screen.tap(screen.find("yesButton")));
    EXPECT_EQ(gameEnds, 1);
    EXPECT_FALSE(game->awaitsRetry());
}

// A cleared round whose settlement failed says so; the next tap on the play area settles it again (the
// same token, once) and the game goes on.
TEST_F(RoundReplies, AFailedSettlementOfAClearedRoundIsSentAgainByTheNextTap) {
    game->gameStart();
    screen.step();
    openRound("t1");
    game->clearFruits();
    game->roundEnd(true);
    answer("/game/end", R"({"errno":12,"desc":"busy"})");
    EXPECT_TRUE(game->awaitsRetry());
    EXPECT_EQ(childrenOfKind<kp::Alert>(game), 1);
    EXPECT_TRUE(game->getCastArea()->isVisible());
    ASSERT_TRUE(screen.tap(game->getCastArea()));
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().path, "/game/end");
    answer("/game/end", R"({"errno":0,"data":{"level":1,"rewardCoin":4,"rewardDiamond":0,"coin":4}})");
    EXPECT_EQ(Player::getPlayer()->coins, 4);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().path, "/game/start") << "the next round";
    EXPECT_EQ(game->getRoundIndex(), 1);
    EXPECT_FALSE(game->awaitsRetry());
}

TEST_F(RoundReplies, AFailedSettlementStillLetsARetryRestart) {
    game->gameStart();
    screen.step();
    openRound("t1");
    game->gameReset();
    EXPECT_FALSE(game->getCastArea()->isVisible());
    answer("/game/end", R"({"errno":3})");
    EXPECT_TRUE(game->gameIsStart());
    EXPECT_EQ(game->currentFruitsCount(), 0);
    openRound("t2");
    EXPECT_EQ(game->getRoundToken(), "t2");
    EXPECT_GT(game->currentFruitsCount(), 0);
}

TEST_F(RoundReplies, ARoundIsSettledOnceUnlessTheServerRefusedIt) {
    game->gameStart();
    screen.step();
    openRound("t1");
    int done = 0;
    game->roundEnd(false, [&] { ++done; });
    game->roundEnd(false, [&] { ++done; }); // while the first is out: nothing sent, its step waits
    EXPECT_EQ(done, 0);
    answer("/game/end", R"({"errno":4})"); // refused
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(pending.empty());
    game->roundEnd(false, [&] { ++done; }); // after a refusal it goes again
    answer("/game/end", R"({"errno":0,"data":{"level":1,"rewardCoin":3,"rewardDiamond":0,"coin":3}})");
    EXPECT_EQ(done, 3);
    game->gameEnd(); // settled: nothing more is sent, nothing credited twice
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(Player::getPlayer()->coins, 3);
}

TEST_F(RoundReplies, RepliesAfterTheNodeLeftOnlyCreditTheCoins) {
    game->gameStart();
    screen.step();
    openRound("t1");
    engine::RefPtr<GameNode> keep(game);
    game->roundEnd(false);
    game->removeFromParent(); // the scene changed meanwhile
    answer("/game/end", R"({"errno":0,"data":{"level":2,"rewardCoin":12,"rewardDiamond":10,"coin":12}})");
    EXPECT_EQ(Player::getPlayer()->coins, 12);
    EXPECT_EQ(topModal(), nullptr); // no reward screen for a game that is gone

    // A round start answered after the node left changes nothing.
    scene->addChild(keep.get(), 1);
    game->gameStart();
    screen.step();
    ASSERT_EQ(pending.size(), 1u);
    const int laid = keep->currentFruitsCount();
    keep->removeFromParent();
    answer("/game/start", R"({"errno":0,"data":{"id":"late"}})");
    EXPECT_FALSE(keep->roundIsStart());
    EXPECT_EQ(keep->getRoundToken(), "t1");
    EXPECT_EQ(keep->currentFruitsCount(), laid); // no new layout
}

TEST_F(RoundReplies, PaymentsAnsweredAfterTheirScreenClosedStillCount) {
    Player::getPlayer()->diamonds = 5;
    RewardNode* reward = RewardNode::create(
        10, [] {}, game);
    ContainerScene::showNode(reward);
    screen.step();
    ASSERT_TRUE(
        screen.tap(screen.find(RewardNode::kCollectButtonName))); // the first collect: no interstitial
    ASSERT_EQ(pending.size(), 1u);
    ContainerScene::dismiss(reward);
    answer("/addDiamond", R"({"errno":0,"data":{"credited":10,"diamond":15}})");
    EXPECT_EQ(Player::getPlayer()->diamonds, 15);

    Player::getPlayer()->coins = 7;
    GameOverNode* over = GameOverNode::create(3, "t1", game);
    ContainerScene::showNode(over);
    screen.step();
    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kAdButtonName)));
    ASSERT_TRUE(screen.waitUntil([&] { return !pending.empty(); })); // the video played
    ContainerScene::dismiss(over);
    answer("/game/failed/reward", R"({"errno":0,"data":{"coin":200}})");
    EXPECT_EQ(Player::getPlayer()->coins, 207);
}

// What the client credits follows what the answers say: the settlement's balance, a collect answered
// "credited" 0 (a claim of a reward already paid), and never an amount the game cannot hold or a
// negative one (no signed overflow, nothing saved that the server does not hold).
TEST_F(RoundReplies, TheRoundsCoinsFollowTheSettlementAndNothingBeyondWhatTheGameHolds) {
    struct Case {
        const char* why;
        int32_t before;
        const char* answer; // the /game/end payload
        int32_t after;
    };
    const Case cases[] = {
        {"the balance after, when the answer carries it", 0, R"({"level":1,"rewardCoin":9,"coin":50})", 50},
        {"the reward alone", 40, R"({"level":1,"rewardCoin":9})", 49},
        {"a negative reward changes nothing", 40, R"({"level":1,"rewardCoin":-100})", 40},
        {"a negative balance is refused", 40, R"({"level":1,"rewardCoin":9,"coin":-2147483599})", 40},
        {"no overflow past INT_MAX", 2147483600, R"({"level":1,"rewardCoin":1000})", 2147483600},
        {"INT_MAX itself", 2147483600, R"({"level":1,"rewardCoin":2147483647})", 2147483600},
    };
    int round = 0;
    for (const Case& c : cases) {
        Player::getPlayer()->coins = c.before;
        game->gameStart();
        screen.step();
        std::string token = "t"; // appended, not "t" + …: GCC 12 at -O3 warns of an overlap there
        token += std::to_string(++round);
        openRound(token);
        game->roundEnd(false);
        answer("/game/end", std::string(R"({"errno":0,"data":)") + c.answer + "}");
        EXPECT_EQ(Player::getPlayer()->coins, c.after) << c.why;
        game->gameReset();
        screen.step();
        pending.clear();
    }
}

TEST_F(RoundReplies, ACollectCreditsWhatItsAnswerSaysAndARewardBeyondWhatTheGameHoldsAsksNothing) {
    struct Case {
        const char* why;
        const char* answer; // the /addDiamond answer
        int32_t after;
    };
    const Case cases[] = {
        {"silent: what was asked", R"({"errno":0,"data":{}})", 110},
        {"credited 0, no balance: nothing", R"({"errno":0,"data":{"credited":0}})", 100},
        {"credited 0 with the server's balance", R"({"errno":0,"data":{"credited":0,"diamond":104}})", 104},
        {"the balance the answer carries", R"({"errno":0,"data":{"credited":10,"diamond":250}})", 250},
    };
    for (const Case& c : cases) {
        Player::getPlayer()->diamonds = 100;
        RewardNode* reward = RewardNode::create(
            10, [] {}, game);
        ContainerScene::showNode(reward);
        screen.step();
        reward->collect(false);
        answer("/addDiamond", c.answer);
        screen.advance(2.0); // the fly-in lands, the screen closes
        EXPECT_EQ(Player::getPlayer()->diamonds, c.after) << c.why;
        EXPECT_EQ(topModal(), nullptr) << c.why << ": the screen closed";
    }

    // 2^30 diamonds six times over cannot be held: nothing is asked, the screen says so and stays.
    Player::getPlayer()->diamonds = 100;
    RewardNode* huge = RewardNode::create(
        1 << 30, [] {}, game);
    ContainerScene::showNode(huge);
    screen.step();
    huge->collect(true);
    screen.step(2);
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(screen.wasDrawn("Error, please try again."));
    EXPECT_EQ(topModal(), huge);
    EXPECT_EQ(Player::getPlayer()->diamonds, 100);
    EXPECT_FALSE(huge->getAdButton()->isEnabled()) << "the video cannot pay it";
    EXPECT_TRUE(huge->getCollectButton()->isEnabled()) << "the plain collect can";
}

TEST_F(RoundReplies, TheFailedRoundBonusNearTheIntegerLimitIsRefused) {
    Player::getPlayer()->coins = 2147483000;
    GameOverNode* over = GameOverNode::create(3, "t1", game);
    ContainerScene::showNode(over);
    screen.step();
    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kAdButtonName)));
    ASSERT_TRUE(screen.waitUntil([&] { return !pending.empty(); })); // the video played
    answer("/game/failed/reward", R"({"errno":0,"data":{"coin":1073741824}})");
    screen.advance(2.0);
    EXPECT_EQ(Player::getPlayer()->coins, 2147483000);
}

// A collect the server refuses for good (three refusals in a row; a lost answer is no refusal) closes
// the level-up screen with the failed-operation toast and the game goes on, so that no screen holds the
// player.
TEST_F(RoundReplies, ACollectRefusedForGoodClosesTheRewardScreenAndTheGameGoesOn) {
    kp::InterstitialCounter::setShowForTesting([](std::function<void()> ended) { ended(); });
    Player::getPlayer()->diamonds = 5;
    int wentOn = 0;
    RewardNode* reward = showReward(10, [&] { ++wentOn; });
    const std::string refusal = R"({"errno":7,"desc":"Nothing to collect"})";
    const auto tapCollect = [&] {
        ASSERT_TRUE(screen.tap(screen.find(RewardNode::kCollectButtonName)));
        ASSERT_TRUE(screen.waitUntil([&] { return !pending.empty(); }, 2));
    };
    tapCollect();
    answer("/addDiamond", refusal);
    EXPECT_EQ(topModal(), reward);
    EXPECT_EQ(childrenOfKind<kp::Alert>(reward), 1);
    EXPECT_TRUE(reward->getCollectButton()->isEnabled());
    for (int lost = 0; lost < 3; ++lost) {
        tapCollect();
        lose("/addDiamond");
    }
    tapCollect();
    answer("/addDiamond", refusal);
    EXPECT_EQ(topModal(), reward) << "two refusals";
    EXPECT_EQ(wentOn, 0);
    tapCollect();
    answer("/addDiamond", refusal);
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(wentOn, 1) << "the next round opens";
    EXPECT_NE(screen.findByText("Error, please try again."), nullptr) << "the toast outlives the screen";
    EXPECT_EQ(Player::getPlayer()->diamonds, 5);
    screen.advance(1);
    EXPECT_TRUE(pending.empty()) << "closing sends nothing more";
}

// A level-up reward left behind is collected without its screen: closed before any collect (the way
// home does that), the plain reward, sent again after a lost answer; a video that ends after its screen
// closed, the multiplied one.
TEST_F(RoundReplies, ARewardLeftBehindIsCollectedWithoutItsScreen) {
    recordBodies();
    Player::getPlayer()->diamonds = 5;
    RewardNode* left = showReward(10);
    ContainerScene::dismiss(left);
    screen.step();
    ASSERT_EQ(bodies["/addDiamond"].size(), 1u);
    EXPECT_EQ(bodies["/addDiamond"][0]["description"], "Level Up");
    EXPECT_EQ(bodies["/addDiamond"][0]["diamond"], 10);
    lose("/addDiamond");
    ASSERT_EQ(bodies["/addDiamond"].size(), 2u) << "sent again";
    answer("/addDiamond", R"({"errno":0,"data":{"credited":10,"diamond":15}})");
    EXPECT_EQ(Player::getPlayer()->diamonds, 15);
    EXPECT_TRUE(pending.empty());

    RewardNode* watched = showReward(10);
    ASSERT_TRUE(screen.tap(screen.find(RewardNode::kAdButtonName)));
    ContainerScene::dismiss(watched); // before the video ends
    ASSERT_TRUE(screen.waitUntil([&] { return !pending.empty(); }, 5));
    ASSERT_EQ(bodies["/addDiamond"].size(), 3u);
    EXPECT_EQ(bodies["/addDiamond"][2]["description"], "Level Up 6x");
    EXPECT_EQ(bodies["/addDiamond"][2]["diamond"], 60);
    answer("/addDiamond", R"({"errno":0,"data":{"credited":60,"diamond":75}})");
    EXPECT_EQ(Player::getPlayer()->diamonds, 75);
    screen.advance(1);
    EXPECT_TRUE(pending.empty()) << "one claim each";
}

// The outcome screens' buttons that start a video or a request are inert until it ends: two taps in one
// frame, or 50 ms apart, play one video and send one request.
TEST_F(RoundReplies, ADoubleTapOnAnOutcomeScreenStartsOneVideoAndOneRequest) {
    recordBodies();
    const auto events = [&](const std::string& code) {
        int n = 0;
        for (const nlohmann::json& body : bodies["/app/event"]) {
            n += body.value("eventCode", "") == code ? 1 : 0;
        }
        return n;
    };
    Player::getPlayer()->coins = 7;
    GameOverNode* over = GameOverNode::create(3, "t1", game);
    ContainerScene::showNode(over);
    screen.step();
    engine::Node* bonus = screen.find(GameOverNode::kAdButtonName);
    ASSERT_TRUE(screen.tap(bonus));
    screen.tap(bonus);                                               // the same frame
    ASSERT_TRUE(screen.waitUntil([&] { return !pending.empty(); })); // the video played
    screen.step(3);
    screen.tap(bonus); // while the request is out
    screen.step(3);
    EXPECT_EQ(pending.size(), 1u);
    answer("/game/failed/reward", R"({"errno":0,"data":{"coin":200}})");
    screen.advance(1);
    EXPECT_TRUE(pending.empty()) << "one bonus request";
    EXPECT_EQ(Player::getPlayer()->coins, 207);
    ContainerScene::dismiss(over);

    RewardNode* reward = showReward(10);
    engine::Node* collect = screen.find(RewardNode::kCollectButtonName);
    ASSERT_TRUE(screen.tap(collect));
    screen.step(3); // 50 ms
    screen.tap(collect);
    screen.tap(screen.find(RewardNode::kAdButtonName));
    screen.step(3);
    EXPECT_EQ(pending.size(), 1u);
    answer("/addDiamond", R"({"errno":0,"data":{"credited":10}})");
    screen.advance(2);
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_TRUE(pending.empty()) << "one claim";
    (void)reward;

    auto* cont = ContinueNode::create(game);
    ASSERT_NE(cont, nullptr);
    ContainerScene::showNode(cont);
    screen.step();
    engine::Node* video = screen.find(ContinueNode::kContinueButtonName);
    ASSERT_TRUE(screen.tap(video));
    screen.tap(video);
    screen.step(3);
    screen.tap(video);
    screen.step(2);
    EXPECT_EQ(events("game_revival_ad_click"), 1) << "one video asked for";
    ASSERT_TRUE(screen.waitUntil([&] { return topModal() == nullptr; })) << "watched: the round goes on";
}

} // namespace
