// Command-line options of the development server, with the loopback defaults the client's
// configuration expects.
#pragma once

#include "HttpSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Options {
    std::string bind = "127.0.0.1";
    int apiPort = 7000;             // 0: pick a free port
    int promoPort = 10003;          // 0: pick a free port
    std::string dataDir;            // default: $XDG_DATA_HOME/slice-spin/devserver
    std::string clientConfigPath;   // when set, the client configuration is written there
    std::string clientDefaultsPath; // default: <repo>/resources/res/client_config.json
    std::string webDir;             // when set, the web build served under /web/ of the game API
    bool log = false;
    bool forceUpdate = false; // "k8" {"v": true}: the client shows its update prompt
    std::string updateUrl;    // "k8" "l"; default: this server's /update page
    int inviteCodeBonus = 50; // "k5": diamonds for entering a friend's code
    int inviteBonus = 100;    // "k6": diamonds for the friend whose code was entered
    int wheelSpinLimit = 5;   // "k7": spins a day
    int maxRoundCoins = 1000; // coins credited for one round at most
    std::size_t maxRequestBytes = 64 * 1024;
    std::string promoAppName = "Slice Spin Classic";
    int64_t clockOffsetSeconds = 0; // shifts the server's clock (daily limits in manual tests)
    // --chaos: the share of the game API's answers that go wrong on purpose (0: none), the seed that
    // picks them, and how long a delayed answer waits (see Chaos.h).
    double chaosShare = 0;
    uint64_t chaosSeed = 1;
    int chaosDelayMs = 3000;
    // What one client may hold of a port: the time to read a request, its connections at once.
    ConnectionLimits connections;
    // Host names the game API answers to besides the loopback ones and the --bind address.
    std::vector<std::string> hostNames;
};

// Parses argv; on error or --help returns nullopt and fills message (usage text for --help).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& message, bool& help);
std::string usage();
std::string defaultDataDir();
std::string defaultClientDefaultsPath();
// A server run inside another program (tests, tools, benchmarks): free loopback ports, its data in
// dir/server, the repository's client defaults, and the client configuration written to
// dir/client.json.
Options loopbackOptions(const std::string& dir);

} // namespace devserver
