// Load on the development server: many clients play rounds at once over loopback HTTP with real
// envelopes. Reports answers per second, errors (none expected), whether every balance in the
// database equals the sum of what its client saw credited, and the ratio against the bare work of
// the same rounds (envelope crypto on both sides and the database transactions, without HTTP),
// run side by side. Bounded: a fixed number of rounds and a deadline.
#include "ClientConfig.h"
#include "Crypto.h"
#include "Database.h"
#include "DevClient.h"
#include "DevServer.h"
#include "Envelope.h"
#include "Ledger.h"
#include "ServerKey.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClients = 16;
constexpr int kRoundsPerClient = 25;
constexpr auto kDeadline = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

std::string tempDir(const std::string& stem) {
    auto dir = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct Tally {
    std::atomic<int64_t> answers{0};
    std::atomic<int64_t> errors{0};
};

// One player: sign in, then rounds of start + settle; level-ups are collected with "/addDiamond".
// Returns what the answers credited.
std::pair<int64_t, int64_t> play(devserver::DevServer& server, int index, Tally& tally, Clock::time_point end,
                                 std::string& uid) {
    devserver::DevClient c("127.0.0.1", server.apiPort(), server.publicKeyBody(),
                           server.clientConfig().aesFiller(), "load-device-" + std::to_string(index));
    auto count = [&](const devserver::DevClient::Result& r) {
        (r.ok() ? tally.answers : tally.errors).fetch_add(1);
        return r.ok();
    };
    if (!count(c.guestLogin(server.clientConfig().guestProof()))) {
        return {0, 0};
    }
    uid = c.uid;
    int64_t coins = 0;
    int64_t diamonds = 0;
    int64_t level = 1;
    int64_t roundIndex = 0;
    for (int i = 0; i < kRoundsPerClient && Clock::now() < end; ++i) {
        // Levels 1-10 have one round each, 11-50 two: enough to know the round id here.
        const int64_t gid = level <= 10 ? level : 10 + 2 * (level - 11) + roundIndex + 1;
        auto start = c.post("/game/start", {{"gid", std::to_string(gid)}});
        if (!count(start)) {
            continue;
        }
        const bool cleared = (i + index) % 4 != 0;
        const int64_t score = (i * 7 + index * 3) % 60;
        auto settle = c.post("/game/end", {{"gid", std::to_string(gid)},
                                           {"id", start.data()["id"]},
                                           {"coin", score},
                                           {"status", cleared ? "1" : "2"}});
        if (!count(settle)) {
            continue;
        }
        coins += settle.data()["rewardCoin"].get<int64_t>();
        const int64_t offered = settle.data()["rewardDiamond"];
        const int64_t newLevel = settle.data()["level"];
        roundIndex = newLevel != level ? 0 : (cleared ? roundIndex + 1 : 0);
        level = newLevel;
        if (offered > 0 &&
            count(c.post("/addDiamond", {{"description", "Level Up"}, {"diamond", offered}}))) {
            diamonds += offered;
        }
    }
    return {coins, diamonds};
}

// The same rounds without HTTP: the client builds each envelope, the server opens it and runs the
// transaction, one database under one lock, from as many threads.
void bareRounds(devserver::Database& db, std::mutex& lock, const devserver::ServerKey& key, int index) {
    const std::string uid = "BARE" + std::to_string(index);
    {
        std::lock_guard<std::mutex> l(lock);
        db.run("INSERT OR IGNORE INTO accounts (uid, kind, identity, udid, created) VALUES (?, 'guest', ?, "
               "?, 0)",
               {uid, uid, uid});
    }
    devserver::EnvelopeParams p;
    p.uid = uid;
    p.udid = uid;
    for (int i = 0; i < kRoundsPerClient; ++i) {
        for (int step = 0; step < 2; ++step) {
            auto now = std::chrono::system_clock::now().time_since_epoch();
            p.nowMillis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
            p.nowSeconds = p.nowMillis / 1000;
            auto text =
                devserver::buildEnvelope(p, {{"gid", "1"}, {"coin", 5}}, true, key.publicKeyBody(), 'x');
            auto opened = devserver::openEnvelope(text, key, 'x');
            benchmark::DoNotOptimize(opened);
            std::lock_guard<std::mutex> l(lock);
            devserver::Database::Transaction tx(db);
            if (step == 0) {
                db.run("INSERT INTO rounds (token, uid, gid, created) VALUES (?, ?, 1, 0)",
                       {devserver::crypto::randomHex(16), uid});
            } else {
                devserver::ledger::apply(db, uid, 5, 0, "round", 0);
            }
            tx.commit();
        }
    }
}

template <class F> double secondsOf(F&& f) {
    auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_ManyClientsPlayingRounds(benchmark::State& state) {
    const std::string dir = tempDir("devserver-load");
    devserver::Options o;
    o.apiPort = 0;
    o.promoPort = 0;
    o.dataDir = dir + "/server";
    o.clientDefaultsPath = std::string(SLICE_SOURCE_DIR) + "/resources/res/client_config.json";
    std::ostringstream quiet;
    devserver::DevServer server(o, quiet);
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string bareError;
    auto bareDb = devserver::Database::open(dir + "/bare.sqlite", bareError);
    auto bareKey = devserver::ServerKey::loadOrCreate(dir + "/server", bareError);
    if (!bareDb || !bareKey) {
        state.SkipWithError(bareError.c_str());
        return;
    }
    std::mutex bareLock;

    Tally tally;
    int64_t mismatches = 0;
    double served = 0;
    double bare = 0;
    for (auto _ : state) {
        std::vector<std::pair<int64_t, int64_t>> credited(kClients);
        std::vector<std::string> uids(kClients);
        const auto end = Clock::now() + kDeadline;
        served += secondsOf([&] {
            std::vector<std::thread> threads;
            for (int i = 0; i < kClients; ++i) {
                threads.emplace_back([&, i] { credited[i] = play(server, i, tally, end, uids[i]); });
            }
            for (auto& t : threads) {
                t.join();
            }
        });
        bare += secondsOf([&] {
            std::vector<std::thread> threads;
            for (int i = 0; i < kClients; ++i) {
                threads.emplace_back([&, i] { bareRounds(*bareDb, bareLock, *bareKey, i); });
            }
            for (auto& t : threads) {
                t.join();
            }
        });
        // Every balance equals what its answers credited, and the ledger agrees with the balance.
        server.withDatabase([&](devserver::Database& db) {
            for (int i = 0; i < kClients; ++i) {
                auto a = devserver::ledger::find(db, uids[i]);
                auto sums = db.row(
                    "SELECT COALESCE(SUM(coin), 0), COALESCE(SUM(diamond), 0) FROM ledger WHERE uid = ?",
                    {uids[i]});
                if (!a || !sums || a->coin != credited[i].first || a->diamond != credited[i].second ||
                    sums->integer(0) != a->coin || sums->integer(1) != a->diamond) {
                    ++mismatches;
                }
            }
            db.run("DELETE FROM ledger");
            db.run("UPDATE accounts SET coin = 0, diamond = 0, level = 1");
            db.run("DELETE FROM offers");
        });
    }
    server.stop();
    std::filesystem::remove_all(dir);

    state.counters["answers_per_s"] = benchmark::Counter(static_cast<double>(tally.answers.load()) / served);
    state.counters["errors"] = static_cast<double>(tally.errors.load());
    state.counters["balance_mismatches"] = static_cast<double>(mismatches);
    state.counters["ratio_vs_bare"] = served / bare;
    if (tally.errors.load() != 0 || mismatches != 0) {
        state.SkipWithError("errors or balance mismatches under load");
    }
}

BENCHMARK(BM_ManyClientsPlayingRounds)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
