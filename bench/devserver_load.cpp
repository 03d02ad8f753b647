// The development server under load, against a constant-answer server on the same HTTP library with
// the same transport settings. N clients (the argument: 1, 4, 16, 64) play rounds over loopback HTTP
// with real envelopes (the body AES-encrypted, its key RSA-wrapped, as the game builds them), first
// on one server and then on the other, in alternating phases of a fixed time. The constant server
// answers every request with the same bytes without opening the envelope: it is the bare HTTP and
// client work. ratio = the development server's answers per second / the constant server's.
// Also reported: both throughputs, the cores the process kept busy while the development server was
// loaded (clients included), the share of the machine's cores busy with anything meanwhile (other
// programs included), errors (none expected) and balance mismatches (every balance must equal what
// its client saw credited, and the ledger must agree with the balance).
#include "ClientConfig.h"
#include "Database.h"
#include "DevClient.h"
#include "DevServer.h"
#include "GameRules.h"
#include "GuardedHttpServer.h"
#include "HttpSettings.h"
#include "Ledger.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <latch>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kPhase = std::chrono::milliseconds(1500);
constexpr int kPhasesEach = 2; // constant, server, constant, server: drift in the machine's load cancels

// A round token as long as the server's; every answer field the clients read.
constexpr const char* kConstantAnswer =
    R"({"errno":0,"data":{"id":"0123456789abcdef0123456789abcdef","level":1,"rewardCoin":0,)"
    R"("rewardDiamond":0,"coin":0,"diamond":0}})";

std::string tempDir(const std::string& stem) {
    auto dir = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Busy and total time of all the machine's cores so far (from /proc/stat), in clock ticks.
std::pair<double, double> machineTicks() {
    std::ifstream in("/proc/stat");
    std::string cpu;
    double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    in >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
    const double busy = user + nice + system + irq + softirq + steal;
    return {busy, busy + idle + iowait};
}

// One player as its client sees it: what the answers credited and where it is in the level.
struct Player {
    std::unique_ptr<devserver::DevClient> client;
    int64_t coins = 0;
    int64_t diamonds = 0;
    int64_t level = 1;
    int64_t roundIndex = 0;
    int64_t answers = 0;
    int64_t errors = 0;
    int64_t played = 0;

    bool count(const devserver::DevClient::Result& r) {
        ++(r.ok() ? answers : errors);

        return r.ok();
    }

    // Start a round, settle it (three of four cleared, scores vary), collect a level-up's diamonds.
    void playRound() {
        const int64_t gid = devserver::rules::firstRoundId(level) + roundIndex;
        auto start = client->post("/game/start", {{"gid", std::to_string(gid)}});
        if (!count(start)) {
            return;
        }
        const bool cleared = played % 4 != 3;
        const int64_t score = (played * 7) % 60;
        ++played;
        auto settle = client->post("/game/end", {{"gid", std::to_string(gid)},
                                                 {"id", start.data()["id"]},
                                                 {"coin", score},
                                                 {"status", cleared ? "1" : "2"}});
        if (!count(settle)) {
            return;
        }
        coins += settle.data()["rewardCoin"].get<int64_t>();
        const int64_t offered = settle.data()["rewardDiamond"];
        const int64_t newLevel = settle.data()["level"];
        roundIndex = newLevel != level ? 0 : (cleared ? roundIndex + 1 : roundIndex);
        level = newLevel;
        if (offered > 0 &&
            count(client->post("/addDiamond", {{"description", "Level Up"}, {"diamond", offered}}))) {
            diamonds += offered;
        }
    }
};

// Every player plays rounds on its own thread for one phase; answers per second of the phase.
double runPhase(std::vector<Player>& players) {
    std::latch ready(static_cast<std::ptrdiff_t>(players.size()) + 1);
    std::atomic<int64_t> endTicks{0};
    std::vector<std::thread> threads;
    int64_t before = 0;
    for (auto& p : players) {
        before += p.answers;
        // The players waited through the other server's phase, maybe longer than a connection is
        // kept: each opens a fresh one, one after the other (the library listens with a backlog of
        // five connections), with a request that is not counted.
        p.client->closeConnection();
        if (!p.client->post("/config").ok()) {
            ++p.errors;
        }
    }
    for (auto& p : players) {
        threads.emplace_back([&] {
            ready.arrive_and_wait();
            const SteadyClock::time_point end{SteadyClock::duration(endTicks.load())};
            while (SteadyClock::now() < end) {
                p.playRound();
            }
        });
    }
    const auto t0 = SteadyClock::now();
    endTicks.store((t0 + kPhase).time_since_epoch().count());
    ready.arrive_and_wait();
    for (auto& t : threads) {
        t.join();
    }
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    int64_t after = 0;
    for (auto& p : players) {
        after += p.answers;
    }
    return static_cast<double>(after - before) / seconds;
}

void BM_DevServerAgainstConstantServer(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const std::string dir = tempDir("devserver-load");
    const devserver::Options o = devserver::loopbackOptions(dir);
    std::ostringstream quiet;
    devserver::DevServer server(o, quiet);
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }

    // The constant server: the same library, the same transport settings, one fixed answer.
    devserver::GuardedHttpServer constant;
    devserver::applyHttpSettings(constant, o.maxRequestBytes);
    constant.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kConstantAnswer, "application/json; charset=utf-8");
    });
    const int constantPort = constant.bindPort("127.0.0.1", 0);
    std::thread constantThread([&] { constant.listen_after_bind(); });
    while (!constant.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const std::string& publicKey = server.publicKeyBody();
    const char filler = server.clientConfig().aesFiller();
    std::vector<Player> players(static_cast<std::size_t>(clients));
    std::vector<Player> constantPlayers(static_cast<std::size_t>(clients));
    int64_t errors = 0;
    for (int i = 0; i < clients; ++i) {
        const std::string udid = "load-device-" + std::to_string(i);
        players[i].client =
            std::make_unique<devserver::DevClient>("127.0.0.1", server.apiPort(), publicKey, filler, udid);
        if (!players[i].client->guestLogin(server.clientConfig().guestProof()).ok()) {
            ++errors;
        }
        // The same envelope, the server's key and a signed-in uid, to the constant server.
        constantPlayers[i].client =
            std::make_unique<devserver::DevClient>("127.0.0.1", constantPort, publicKey, filler, udid);
        constantPlayers[i].client->uid = players[i].client->uid;
    }

    double served = 0;
    double bare = 0;
    double busyCores = 0;
    double machineBusy = 0;
    for (auto _ : state) {
        for (int phase = 0; phase < kPhasesEach; ++phase) {
            bare += runPhase(constantPlayers);
            const double cpu0 = processCpuSeconds();
            const auto machine0 = machineTicks();
            const auto t0 = SteadyClock::now();
            served += runPhase(players);
            busyCores +=
                (processCpuSeconds() - cpu0) / std::chrono::duration<double>(SteadyClock::now() - t0).count();
            const auto machine1 = machineTicks();
            machineBusy +=
                (machine1.first - machine0.first) / std::max(1.0, machine1.second - machine0.second);
        }
    }
    constant.stop();
    constantThread.join();

    // Every balance equals what its answers credited, and the ledger agrees with the balance.
    int64_t mismatches = 0;
    server.withDatabase([&](devserver::Database& db) {
        for (const auto& p : players) {
            auto a = devserver::ledger::find(db, p.client->uid);
            auto sums =
                db.row("SELECT COALESCE(SUM(coin), 0), COALESCE(SUM(diamond), 0) FROM ledger WHERE uid = ?",
                       {p.client->uid});
            // The welcome message's diamonds are never collected here.
            if (!a || !sums || a->coin != p.coins || a->diamond != p.diamonds ||
                sums->integer(0) != a->coin || sums->integer(1) != a->diamond) {
                ++mismatches;
            }
        }
    });
    server.stop();
    std::filesystem::remove_all(dir);

    for (const auto& p : players) {
        errors += p.errors;
    }
    for (const auto& p : constantPlayers) {
        errors += p.errors;
    }
    const double phases = static_cast<double>(kPhasesEach * state.iterations());
    state.counters["answers_per_s"] = served / phases;
    state.counters["constant_per_s"] = bare / phases;
    state.counters["ratio"] = served / bare;
    state.counters["cores_busy"] = busyCores / phases;
    // Of all the machine's cores, what share was busy (with anything) while the server was loaded.
    state.counters["machine_busy"] = machineBusy / phases;
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["balance_mismatches"] = static_cast<double>(mismatches);
    if (errors != 0 || mismatches != 0) {
        state.SkipWithError("errors or balance mismatches under load");
    }
}

BENCHMARK(BM_DevServerAgainstConstantServer)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
