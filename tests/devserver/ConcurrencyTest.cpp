// Several players at once, and one settlement sent twice at the same moment: every balance equals
// what the answers credited, and the ledger agrees with the balances.
#include "ServerFixture.h"

#include <thread>

namespace devserver {
namespace {

using testing::ServerFixture;

class ConcurrencyTest : public ServerFixture {};

TEST_F(ConcurrencyTest, PlayersAtOnceAreCreditedExactlyWhatTheyWereAnswered) {
    constexpr int kPlayers = 6;
    constexpr int kRounds = 6;
    std::vector<std::unique_ptr<DevClient>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(player("device-" + std::to_string(i)));
    }
    std::vector<int64_t> credited(kPlayers, 0);
    std::vector<int> errors(kPlayers, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            DevClient& c = *players[i];
            for (int r = 0; r < kRounds; ++r) {
                auto start = c.post("/game/start", {{"gid", "1"}});
                if (!start.ok()) {
                    ++errors[i];
                    continue;
                }
                nlohmann::json settle = {
                    {"gid", "1"}, {"id", start.data()["id"]}, {"coin", 10 + r}, {"status", "2"}};
                // The same settlement from a second connection at the same time.
                DevClient twin("127.0.0.1", server->apiPort(), c.publicKey, 'x', c.udid);
                twin.uid = c.uid;
                DevClient::Result second;
                std::thread resend([&] { second = twin.post("/game/end", settle); });
                auto first = c.post("/game/end", settle);
                resend.join();
                if (!first.ok() || !second.ok() || first.answer != second.answer) {
                    ++errors[i];
                    continue;
                }
                credited[i] += first.data()["rewardCoin"].get<int64_t>();
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(errors[i], 0);
        EXPECT_EQ(credited[i], kRounds * 10 + kRounds * (kRounds - 1) / 2);
        EXPECT_EQ(balance(players[i]->uid).first, credited[i]);
        EXPECT_EQ(scalar("SELECT SUM(coin) FROM ledger WHERE uid = ?", {players[i]->uid}), credited[i]);
    }
}

// Requests of one player that race for one allowance (coins for one draw, one check-in a day), each
// from its own connection: exactly one wins, and the balance and the ledger agree with it.
TEST_F(ConcurrencyTest, RacingRequestsForOneAllowanceSucceedExactlyOnce) {
    struct Case {
        const char* path;
        nlohmann::json body;
        int losing; // errno of the others
    };
    const Case cases[] = {
        {"/weapon/random", {{"type", 1}, {"isAd", 0}}, kNotEnough},
        {"/check-in", nlohmann::json::object(), kLimitReached},
    };
    constexpr int kRacers = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto p = player(std::string("racer-") + c.path);
        run("UPDATE accounts SET coin = 500 WHERE uid = ?", {p->uid});
        run("INSERT INTO ledger (uid, coin, diamond, reason, created) VALUES (?, 500, 0, 'test', 0)",
            {p->uid});
        std::vector<DevClient::Result> results(kRacers);
        std::vector<std::thread> threads;
        for (int i = 0; i < kRacers; ++i) {
            threads.emplace_back([&, i] {
                DevClient racer("127.0.0.1", server->apiPort(), p->publicKey, 'x', p->udid);
                racer.uid = p->uid;
                results[i] = racer.post(c.path, c.body);
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        int won = 0;
        for (const auto& r : results) {
            won += r.ok() ? 1 : 0;
            EXPECT_TRUE(r.ok() || r.errnum() == c.losing) << r.answer.dump();
        }
        EXPECT_EQ(won, 1);
        auto [coin, diamond] = balance(p->uid);
        EXPECT_EQ(scalar("SELECT SUM(coin) FROM ledger WHERE uid = ?", {p->uid}), coin);
        EXPECT_EQ(scalar("SELECT SUM(diamond) FROM ledger WHERE uid = ?", {p->uid}), diamond);
    }
}

} // namespace
} // namespace devserver
