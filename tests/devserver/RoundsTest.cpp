// Rounds: tokens, settlement once, the coin bound, level-ups at the last round id of a level and
// the level-up diamonds paid through "/addDiamond".
#include "GameRules.h"
#include "ServerFixture.h"

namespace devserver {
namespace {

using testing::ServerFixture;

// Each level owns a run of consecutive round ids, so one level's first id follows the last id of
// the level before: level 50 ends at 90 and level 51 starts at 91. The rows stand on both sides of
// each change in the number of rounds.
TEST(LevelRanges, RoundIdsNumberEveryRoundOfTheGame) {
    struct Case {
        int64_t level, rounds, first, last;
    };
    const Case cases[] = {
        {1, 1, 1, 1},
        {10, 1, 10, 10},
        {11, 2, 11, 12},
        {50, 2, 89, 90},
        {51, 3, 91, 93},
        {200, 3, 538, 540},
        {201, 4, 541, 544},
        {0, 1, 1, 1},
        {429496729, 4, 541 + 4 * (429496729 - 201), 544 + 4 * (429496729 - 201)},
        {429496730, -1, -1, -1},
    };
    // Ten levels of one round, forty of two and 150 of three give 10 + 80 + 450 = 540 ids, so
    // level 201 starts at 541. Level 0 is treated as level 1. Level 429496729 still has a range,
    // while one level more gives -1 from all three functions.
    for (const auto& c : cases) {
        EXPECT_EQ(rules::roundsPerLevel(c.level), c.rounds) << c.level;
        EXPECT_EQ(rules::firstRoundId(c.level), c.first) << c.level;
        EXPECT_EQ(rules::lastRoundId(c.level), c.last) << c.level;
    }
    // The multiplier steps down at levels 51 and 201, the same levels at which the rounds per
    // level go up.
    EXPECT_EQ(rules::multiplierForLevel(50), 6);
    EXPECT_EQ(rules::multiplierForLevel(51), 5);
    EXPECT_EQ(rules::multiplierForLevel(200), 5);
    EXPECT_EQ(rules::multiplierForLevel(201), 4);
}

class RoundsTest : public ServerFixture {
  protected:
    // Gives back the token that end() needs to settle the round. A refusal is recorded with EXPECT
    // because the ASSERT macros cannot be used in a function that returns a value; the answer's
    // data is then left unread.
    std::string start(DevClient& c, int64_t gid) {
        auto r = c.post("/game/start", {{"gid", std::to_string(gid)}});
        EXPECT_TRUE(r.ok()) << r.answer.dump();
        return r.ok() ? r.data()["id"].get<std::string>() : "";
    }
    // The gid travels as text and the coins as a number, the shape /game/end insists on; status
    // "1" is a cleared round and "2" a lost one. The result is not checked here, so that tests can
    // look at refusals too.
    DevClient::Result end(DevClient& c, int64_t gid, const std::string& token, int64_t coin, bool cleared) {
        return c.post(
            "/game/end",
            {{"gid", std::to_string(gid)}, {"id", token}, {"coin", coin}, {"status", cleared ? "1" : "2"}});
    }
};

TEST_F(RoundsTest, ClearingTheLastRoundOfALevelRaisesItAndOffersItsDiamonds) {
    auto p = player("phone-1");
    // Writing the level straight into the database saves playing ten levels first. Level 11 is the
    // lowest with two rounds, so it can show a cleared round that does not raise the level.
    run("UPDATE accounts SET level = 11 WHERE uid = ?", {p->uid});
    // Level 11 owns rounds 11 and 12: clearing 11 keeps the level, clearing 12 raises it.
    auto r1 = end(*p, 11, start(*p, 11), 40, true);
    ASSERT_TRUE(r1.ok()) << r1.answer.dump();
    EXPECT_EQ(r1.data()["level"], 11);
    EXPECT_EQ(r1.data()["rewardCoin"], 40);
    EXPECT_EQ(r1.data()["rewardDiamond"], 0);

    auto r2 = end(*p, 12, start(*p, 12), 25, true);
    EXPECT_EQ(r2.data()["level"], 12);
    EXPECT_EQ(r2.data()["rewardDiamond"], rules::levelUpDiamonds(11));
    // The coins are credited at settlement, 40 + 25 = 65, but the diamonds are just offered: the
    // balance stays at 0 until they are collected through /addDiamond.
    EXPECT_EQ(balance(p->uid), std::make_pair(int64_t{65}, int64_t{0}));

    // A lost round on the last id does not raise the level.
    auto lost = end(*p, 14, start(*p, 14), 7, false);
    // Level 12 owns rounds 13 and 14, so clearing 14 would have led to level 13.
    EXPECT_EQ(lost.data()["level"], 12);
    EXPECT_EQ(lost.data()["rewardDiamond"], 0);
}

TEST_F(RoundsTest, ResentSettlementGetsTheFirstAnswerAndCreditsOnce) {
    auto p = player("phone-1");
    auto token = start(*p, 1);
    auto first = end(*p, 1, token, 30, true);
    ASSERT_TRUE(first.ok());
    // Level 1 has a single round, so clearing round 1 is enough for level 2.
    EXPECT_EQ(first.data()["level"], 2);
    // The same request again, and one with other numbers: the first answer, nothing more credited.
    EXPECT_EQ(end(*p, 1, token, 30, true).answer, first.answer);
    EXPECT_EQ(end(*p, 1, token, 900, true).answer, first.answer);
    // The database is checked besides the answers, since a server could repeat the first answer
    // and still book the round again. That would show here as more than 30 coins or as a second
    // offer.
    EXPECT_EQ(balance(p->uid).first, 30);
    EXPECT_EQ(scalar("SELECT level FROM accounts WHERE uid = ?", {p->uid}), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM offers WHERE uid = ? AND kind = 'levelup'", {p->uid}), 1);
}

// Coins credited between a settlement and its re-sending (a lost round's bonus) stay: the answer
// again carries the balance of now, which the client follows.
TEST_F(RoundsTest, AResentSettlementCarriesTheBalanceOfNow) {
    auto p = player("phone-1");
    auto lost = start(*p, 1);
    auto first = end(*p, 1, lost, 7, false);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.data()["coin"], 7);
    ASSERT_TRUE(p->post("/game/failed/reward", {{"id", lost}}).ok());
    auto again = end(*p, 1, lost, 7, false);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.data()["coin"], 7 + rules::kFailedRoundBonusCoins);
    EXPECT_EQ(again.data()["rewardCoin"], 7);
    EXPECT_EQ(balance(p->uid).first, 7 + rules::kFailedRoundBonusCoins) << "nothing credited again";
}

TEST_F(RoundsTest, SettlementChecksTokenOwnerRoundIdAndShape) {
    auto p = player("phone-1");
    auto q = player("phone-2");
    // This one open round serves the whole test, so a refusal that used it up would make the
    // settlement at the end fail.
    auto token = start(*p, 1);
    EXPECT_EQ(end(*q, 1, token, 5, true).errnum(), kRefused); // someone else's round
    EXPECT_EQ(end(*p, 2, token, 5, true).errnum(), kRefused); // another round id
    EXPECT_EQ(end(*p, 1, "no-such-token", 5, true).errnum(), kRefused);
    const nlohmann::json bad[] = {
        {{"gid", "1"}, {"id", token}, {"coin", 5}},                    // no status
        {{"gid", "1"}, {"id", token}, {"coin", 5}, {"status", "3"}},   // unknown status
        {{"gid", "1"}, {"id", token}, {"coin", "5"}, {"status", "1"}}, // coin as text
        {{"gid", "one"}, {"id", token}, {"coin", 5}, {"status", "1"}}, // gid not a number
        {{"gid", "1"}, {"id", 7}, {"coin", 5}, {"status", "1"}},       // token not a string
    };
    // Each body spoils one field of a valid settlement, so nothing else explains the kBadBody. A
    // well-formed body that does not match a round of the caller gets kRefused instead, as above.
    for (const auto& b : bad) {
        EXPECT_EQ(p->post("/game/end", b).errnum(), kBadBody) << b.dump();
    }
    for (const auto& gid :
         {nlohmann::json("0"), nlohmann::json("-3"), nlohmann::json(nullptr), nlohmann::json("1x")}) {
        // A gid has to be the text of a positive whole number. Reading "1x" just up to the first
        // letter would yield 1 and start a round.
        EXPECT_EQ(p->post("/game/start", {{"gid", gid}}).errnum(), kBadBody) << gid.dump();
    }
    // Still unsettled after all that: the real settlement goes through.
    EXPECT_TRUE(end(*p, 1, token, 5, true).ok());
    EXPECT_EQ(balance(p->uid).first, 5);
}

TEST_F(RoundsTest, CoinsOfARoundAreBounded) {
    auto p = player("phone-1");
    auto big = end(*p, 1, start(*p, 1), 5000000, false);
    // Coins out of range are cut to the bound and not refused: 5000000 becomes 1000 and -50
    // becomes 0. Both rounds are settled, and the balance is 1000 + 0.
    EXPECT_EQ(big.data()["rewardCoin"], 1000);
    auto negative = end(*p, 1, start(*p, 1), -50, false);
    EXPECT_EQ(negative.data()["rewardCoin"], 0);
    EXPECT_EQ(balance(p->uid).first, 1000);
}

TEST_F(RoundsTest, FailedRoundBonusIsPaidOncePerFailedRound) {
    auto p = player("phone-1");
    auto lost = start(*p, 1);
    ASSERT_TRUE(end(*p, 1, lost, 3, false).ok());
    // The token of the settled round is what claims the bonus. A second claim for it reaches the
    // limit, while a won round or another player's round is refused.
    auto bonus = p->post("/game/failed/reward", {{"id", lost}});
    ASSERT_TRUE(bonus.ok());
    EXPECT_EQ(bonus.data()["coin"], rules::kFailedRoundBonusCoins);
    EXPECT_EQ(p->post("/game/failed/reward", {{"id", lost}}).errnum(), kLimitReached);

    auto won = start(*p, 1);
    ASSERT_TRUE(end(*p, 1, won, 3, true).ok());
    EXPECT_EQ(p->post("/game/failed/reward", {{"id", won}}).errnum(), kRefused);
    auto other = player("phone-2");
    EXPECT_EQ(other->post("/game/failed/reward", {{"id", lost}}).errnum(), kRefused);
    // Three coins from the lost round, one bonus and three coins from the won round; the refused
    // claims add nothing.
    EXPECT_EQ(balance(p->uid).first, 3 + rules::kFailedRoundBonusCoins + 3);
}

TEST_F(RoundsTest, LevelUpDiamondsArePaidOnceAsOfferedOrMultiplied) {
    auto p = player("phone-1");
    ASSERT_TRUE(end(*p, 1, start(*p, 1), 0, true).ok()); // level 1 -> 2, 10 diamonds, x6
    const int64_t d = rules::levelUpDiamonds(1);
    struct Case {
        const char* description;
        int64_t diamond;
    };
    // Refused: another amount, another multiplier, a description the server never offered.
    const Case refused[] = {{"Level Up", d + 1}, {"Level Up 5x", d * 5}, {"Level Up 6x", d * 6 + 1},
                            {"Level Up 6x", d},  {"Bonus", d},           {"Check In 3x", d * 3}};
    // With d at 10 the offer can be taken as 10 under "Level Up" or as 60 under "Level Up 6x".
    // Label and amount must fit each other, so 10 under the 6x label is refused as well as 61.
    for (const auto& c : refused) {
        auto r = p->post("/addDiamond",
                         {{"description", c.description}, {"diamond", c.diamond}, {"timestamp", "1"}});
        EXPECT_EQ(r.errnum(), kRefused) << c.description << " " << c.diamond;
    }
    EXPECT_EQ(balance(p->uid).second, 0);
    // The refusals above have not used up the offer, so the right form still collects it.
    auto six =
        p->post("/addDiamond", {{"description", "Level Up 6x"}, {"diamond", d * 6}, {"timestamp", "1"}});
    ASSERT_TRUE(six.ok()) << six.answer.dump();
    EXPECT_EQ(balance(p->uid).second, d * 6);
    // Paid once only, in either form: a collect repeated after a lost answer is answered ok and pays
    // nothing; a form the offer never had is still refused.
    for (const Case& again : {Case{"Level Up", d}, Case{"Level Up 6x", d * 6}}) {
        auto r = p->post("/addDiamond", {{"description", again.description}, {"diamond", again.diamond}});
        ASSERT_TRUE(r.ok()) << again.description;
        EXPECT_EQ(r.data()["credited"], 0);
    }
    EXPECT_EQ(p->post("/addDiamond", {{"description", "Level Up 5x"}, {"diamond", d * 5}}).errnum(),
              kRefused);
    EXPECT_EQ(balance(p->uid).second, d * 6);

    // Another level-up opens a new offer, so "Level Up" pays again: 60 + 10 = 70, which is d * 7.
    ASSERT_TRUE(end(*p, 2, start(*p, 2), 0, true).ok()); // level 2 -> 3
    EXPECT_TRUE(p->post("/addDiamond", {{"description", "Level Up"}, {"diamond", d}}).ok());
    EXPECT_EQ(balance(p->uid).second, d * 7);
    EXPECT_EQ(p->post("/addDiamond", {{"description", "Level Up"}}).errnum(), kBadBody);
}

} // namespace
} // namespace devserver
