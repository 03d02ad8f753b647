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

} // namespace
} // namespace devserver
