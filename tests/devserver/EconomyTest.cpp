// The armory's draws, the lucky wheel's daily spins and the check-in calendar with its 3x collect.
#include "GameRules.h"
#include "ServerFixture.h"

#include <set>

namespace devserver {
namespace {

using testing::ServerFixture;

// Checks what draws, spins and check-ins pay out or charge, and when they are refused. The tests
// sign in a player, post to the game paths and compare the answers with balances read separately,
// so an answer that reports one amount while another is stored fails. Days pass by moving the
// server's clock offset, not by waiting. The daily limit is lowered to three spins, and balances
// are set directly where a test needs an exact amount.
class EconomyTest : public ServerFixture {
  protected:
    void adjust(Options& o) override { o.wheelSpinLimit = 3; }
    // Sets both balances outright instead of adding to them, and touches the accounts row alone,
    // with no matching ledger entry.
    void give(const std::string& uid, int64_t coin, int64_t diamond) {
        run("UPDATE accounts SET coin = ?, diamond = ? WHERE uid = ?", {coin, diamond, uid});
    }
};

TEST_F(EconomyTest, WeaponListHas32WeaponsWithTheFirstOwned) {
    auto p = player("phone-1");
    auto r = p->post("/weapons", {{"type", 0}});
    ASSERT_TRUE(r.ok());
    const auto& w = r.data()["weapons"];
    ASSERT_EQ(w.size(), 32u);
    EXPECT_EQ(w[0]["id"], "1-1");
    EXPECT_EQ(w[0]["unlock"], 1);
    // The list holds two tiers of 16 in order: indexes 0 to 15 are tier 1 and 16 to 31 are tier 2,
    // so the last one is "2-16".
    EXPECT_EQ(w[31]["id"], "2-16");
    EXPECT_EQ(w[16]["type"], 2);
    EXPECT_EQ(w[0]["price"], rules::kTierOnePriceCoins);
    EXPECT_EQ(w[16]["price"], rules::kTierTwoPriceDiamonds);
    int owned = 0;
    for (const auto& x : w) {
        owned += x["unlock"].get<int>();
    }
    EXPECT_EQ(owned, 1);
}

TEST_F(EconomyTest, DrawsUnlockUnownedWeaponsOfTheTierAndChargeOnlyWhenPaid) {
    auto p = player("phone-1");
    // One coin short for tier 1 but exactly enough diamonds for tier 2, so one setup serves both
    // the refusal and the boundary.
    give(p->uid, rules::kTierOnePriceCoins - 1, rules::kTierTwoPriceDiamonds);
    EXPECT_EQ(p->post("/weapon/random", {{"type", 1}, {"isAd", 0}}).errnum(), kNotEnough);
    EXPECT_EQ(balance(p->uid).first, rules::kTierOnePriceCoins - 1);

    // Exactly the price is enough.
    auto diamond = p->post("/weapon/random", {{"type", 2}, {"isAd", 0}});
    ASSERT_TRUE(diamond.ok()) << diamond.answer.dump();
    // rfind with position 0 can match only at the start, so a result of 0 means the id begins with
    // "2-".
    EXPECT_EQ(diamond.data()["id"].get<std::string>().rfind("2-", 0), 0u);
    EXPECT_EQ(diamond.data()["balance"]["diamond"], 0);
    EXPECT_EQ(diamond.data()["balance"]["coin"], rules::kTierOnePriceCoins - 1);

    // Advertisement draws are free; tier 1 runs out after its 15 unowned weapons.
    std::set<std::string> seen;
    // The player starts with "1-1", which leaves 15 of the 16. A failed insert into seen would
    // mean a weapon was drawn twice.
    for (int i = 0; i < 15; ++i) {
        auto r = p->post("/weapon/random", {{"type", 1}, {"isAd", 1}});
        ASSERT_TRUE(r.ok()) << r.answer.dump();
        std::string id = r.data()["id"];
        EXPECT_NE(id, "1-1");
        EXPECT_EQ(id.rfind("1-", 0), 0u);
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
    // Plenty of coins rule out kNotEnough: the refusal comes from the exhausted tier, and the
    // unchanged 10,000 shows that nothing was charged.
    give(p->uid, 10000, 0);
    EXPECT_EQ(p->post("/weapon/random", {{"type", 1}, {"isAd", 0}}).errnum(), kLimitReached);
    EXPECT_EQ(balance(p->uid).first, 10000);
    EXPECT_EQ(p->post("/weapons", {{"type", 0}}).data()["weapons"][5]["unlock"], 1);

    // Tier 2 still has 15 unowned weapons, so it is the advertisement that is refused here. An
    // unknown tier and a boolean isAd are body errors instead.
    EXPECT_EQ(p->post("/weapon/random", {{"type", 2}, {"isAd", 1}}).errnum(), kRefused);
    EXPECT_EQ(p->post("/weapon/random", {{"type", 3}, {"isAd", 0}}).errnum(), kBadBody);
    EXPECT_EQ(p->post("/weapon/random", {{"type", 1}, {"isAd", true}}).errnum(), kBadBody);
}

TEST_F(EconomyTest, WheelPaysWhatItDrawsUpToTheDailyLimit) {
    auto p = player("phone-1");
    auto list = p->post("/lucky-wheel/rewards");
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.data()["rewards"].size(), 6u);
    EXPECT_EQ(list.data()["num"], 0);
    int64_t coins = 0, diamonds = 0;
    for (int i = 0; i < 3; ++i) {
        auto s = p->post("/lucky-wheel");
        ASSERT_TRUE(s.ok()) << s.answer.dump();
        bool onWheel = false;
        for (const auto& r : list.data()["rewards"]) {
            // Type and value must match within one listed reward; checking them separately would
            // accept a mix of two.
            onWheel |= r["type"] == s.data()["type"] && r["value"] == s.data()["value"];
        }
        EXPECT_TRUE(onWheel) << s.data().dump();
        (s.data()["type"] == 1 ? coins : diamonds) += s.data()["value"].get<int64_t>();
    }
    EXPECT_EQ(p->post("/lucky-wheel").errnum(), kLimitReached);
    EXPECT_EQ(p->post("/lucky-wheel/rewards").data()["num"], 3);
    // A new player has no coins or diamonds, so the balance equals the sum of the three prizes,
    // and the refused fourth spin must not have added to it.
    EXPECT_EQ(balance(p->uid), std::make_pair(coins, diamonds));

    server->clock().setOffset(86400); // the next day
    EXPECT_EQ(p->post("/lucky-wheel/rewards").data()["num"], 0);
    EXPECT_TRUE(p->post("/lucky-wheel").ok());
}

TEST_F(EconomyTest, CheckInWalksTheWeekAndStartsAgainAfterAMissedDay) {
    auto p = player("phone-1");
    auto status = p->post("/check-in/status");
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.data()["checkIn"], false);
    EXPECT_EQ(status.data()["days"], 0);
    ASSERT_EQ(status.data()["checkInBonus"].size(), 7u);

    int64_t paid = 0;
    for (int day = 1; day <= 8; ++day) {
        // Day 1 is offset 0 and day 8 is 7 * 86400, so each check-in falls exactly one day after
        // the one before.
        server->clock().setOffset((day - 1) * 86400);
        auto c = p->post("/check-in");
        ASSERT_TRUE(c.ok()) << day << c.answer.dump();
        const int64_t calendarDay = day == 8 ? 1 : day; // a full week starts again
        EXPECT_EQ(c.data()["days"], calendarDay);
        EXPECT_EQ(c.data()["diamond"], rules::checkInBonus()[calendarDay - 1]);
        paid += rules::checkInBonus()[calendarDay - 1];
        // The second try on the same day must not pay, because paid counts each day's bonus once
        // and has to equal the final balance.
        EXPECT_EQ(p->post("/check-in").errnum(), kLimitReached);
        auto s = p->post("/check-in/status");
        EXPECT_EQ(s.data()["checkIn"], true);
        EXPECT_EQ(s.data()["days"], calendarDay);
    }
    EXPECT_EQ(balance(p->uid).second, paid);

    server->clock().setOffset(9 * 86400); // day 9 skipped: back to day 1 on day 10
    // The missed day already shows in the status, before a new check-in has restarted the count.
    EXPECT_EQ(p->post("/check-in/status").data()["days"], 0);
    EXPECT_EQ(p->post("/check-in").data()["days"], 1);
}

TEST_F(EconomyTest, CheckInTripleMakesTheDayThreeTimesTheBonusOnce) {
    auto p = player("phone-1");
    // Nothing to triple before checking in.
    EXPECT_EQ(p->post("/addDiamond", {{"description", "Check In 3x"}, {"diamond", 30}}).errnum(), kRefused);
    auto c = p->post("/check-in");
    const int64_t bonus = c.data()["diamond"];
    // The amount sent is the day's total, not the extra: with a bonus of 10 the request must say
    // 30, while 20 or 0 is refused.
    EXPECT_EQ(p->post("/addDiamond", {{"description", "Check In 3x"}, {"diamond", bonus * 2}}).errnum(),
              kRefused);
    EXPECT_EQ(p->post("/addDiamond", {{"description", "Check In 3x"}, {"diamond", 0}}).errnum(), kRefused);
    ASSERT_TRUE(p->post("/addDiamond", {{"description", "Check In 3x"}, {"diamond", bonus * 3}}).ok());
    // Check-in already paid the bonus once, so the collect adds two more: 10 + 20 = 30 for a bonus
    // of 10.
    EXPECT_EQ(balance(p->uid).second, bonus * 3);
    // Collected again (its answer lost on the way): ok, nothing more paid.
    auto again = p->post("/addDiamond", {{"description", "Check In 3x"}, {"diamond", bonus * 3}});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.data()["credited"], 0);
    // Having been collected does not relax the check of the amount.
    EXPECT_EQ(p->post("/addDiamond", {{"description", "Check In 3x"}, {"diamond", bonus * 2}}).errnum(),
              kRefused);
    EXPECT_EQ(balance(p->uid).second, bonus * 3);
}

} // namespace
} // namespace devserver
