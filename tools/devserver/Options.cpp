/*
 * Turns the command line into an Options value and supplies the default paths and the help text
 * that go with it. parseOptions starts from the initialisers in Options.h plus two computed paths,
 * then walks the arguments once from left to right, so a repeated option overrides its earlier
 * value, except --host-name, which collects. Values are checked for form and range only; no path
 * is opened and no port is tried here. loopbackOptions fills the same struct directly, without the
 * parser.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>

#ifndef DEVSERVER_REPO_DIR
// Without a definition from the build, the client defaults are looked up relative to the working
// directory, as ./resources/res/client_config.json.
#define DEVSERVER_REPO_DIR "."
#endif

namespace devserver {

namespace {

// Accepts text only if all of it is one decimal number within lo to hi, both included.
// std::from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail, as does empty
// text. A number too large for long long comes back as an error in ec. out is written only on
// success.
bool parseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check catches trailing characters: "80a" parses as 80 but stops at the "a", so it is
    // refused.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

} // namespace

// Tries XDG_DATA_HOME, then HOME, then a directory relative to the working directory, so the
// result is never empty. With only HOME=/home/dev set, it is
// /home/dev/.local/share/slice-spin/devserver.
std::string defaultDataDir() {
    // getenv returns null for an unset variable, which must not reach std::string. An empty
    // variable counts as unset too, otherwise the path would start at the file system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/slice-spin/devserver";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/slice-spin/devserver";
    }
    return "devserver-data";
}

std::string defaultClientDefaultsPath() {
    return std::string(DEVSERVER_REPO_DIR) + "/resources/res/client_config.json";
}

// What is not assigned here keeps its initialiser, so bind stays 127.0.0.1. The data directory
// comes from dir and not from the environment, which keeps such a run away from the data of a
// normally started server.
Options loopbackOptions(const std::string& dir) {
    Options o;
    o.apiPort = 0;
    o.promoPort = 0;
    o.dataDir = dir + "/server";
    o.clientDefaultsPath = defaultClientDefaultsPath();
    o.clientConfigPath = dir + "/client.json";
    return o;
}

// The defaults quoted in this text are typed by hand: a changed initialiser in Options.h or range
// in parseOptions needs the matching edit here.
std::string usage() {
    return "usage: devserver [options]\n"
           "  --bind ADDR             address to listen on (default 127.0.0.1)\n"
           "  --api-port N            game API port (default 7000, 0 = any free port)\n"
           "  --promo-port N          promotion-config port (default 10003, 0 = any free port)\n"
           "  --data DIR              data directory: database and key pair\n"
           "                          (default $XDG_DATA_HOME/slice-spin/devserver)\n"
           "  --client-config PATH    write the client configuration for this server to PATH\n"
           "  --client-defaults PATH  the client's committed defaults\n"
           "                          (default <repo>/resources/res/client_config.json)\n"
           "  --web DIR               serve the web build in DIR at /web/ of the game API\n"
           "  --log                   one line per request: path, uid, outcome\n"
           "  --force-update          the configuration tells the client to update\n"
           "  --update-url URL        where the update prompt sends the player\n"
           "  --invite-code-bonus N   diamonds for entering a friend's code (k5, default 50)\n"
           "  --invite-bonus N        diamonds for the friend who invited (k6, default 100)\n"
           "  --wheel-limit N         lucky-wheel spins a day (k7, default 5)\n"
           "  --max-round-coins N     most coins credited for one round (default 1000)\n"
           "  --max-request-bytes N   largest request body accepted (default 65536)\n"
           "  --promo-app-name NAME   the application the promotion advertises\n"
           "  --clock-offset SECONDS  shift the server's clock (try the next day's check-in)\n"
           "  --chaos SHARE           answer wrongly on purpose on this share (0 to 1) of the game\n"
           "                          API's answers: errors, delays, dropped connections, cut or\n"
           "                          garbage bodies, envelopes that do not open\n"
           "  --chaos-seed N          which answers go wrong, and how (default 1)\n"
           "  --chaos-delay-ms N      how long a delayed answer waits (default 3000)\n"
           "  --host-name NAME        also answer requests that name this host (the loopback\n"
           "                          names and the --bind address always work); repeatable\n"
           "  --request-read-seconds N  time a request's headers and body may take to arrive\n"
           "                          (default 10)\n"
           "  --max-connections-per-address N  connections one client address may hold open\n"
           "                          on a port (default 96)\n"
           "  --help                  this text\n";
}

// args must not contain the program name, since parsing starts at index 0 and would report it as
// an unknown option. The first problem ends the parse. help tells the two nullopt cases apart:
// true means the usage text was asked for, false means message holds an error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& message, bool& help) {
    Options o;
    o.dataDir = defaultDataDir();
    o.clientDefaultsPath = defaultClientDefaultsPath();
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option as its value, whatever it looks like: "--data --log"
        // names a directory "--log" and does not switch logging on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                message = a + " needs a value";
                return false;
            }
            // Advancing the loop's own index keeps the value from being read as the next option.
            // The reference a still names the option itself, so later messages quote the right
            // one.
            out = args[++i];
            return true;
        };
        // Builds on value() and parseInt(), and fills message for both failures, so a caller only
        // has to return nullopt.
        auto number = [&](long long lo, long long hi, long long& out) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            if (!parseInt(text, lo, hi, out)) {
                message = a + ": expected a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", got \"" + text + "\"";
                return false;
            }
            return true;
        };
        // Holds the checked number until it is stored. The casts below lose nothing because each
        // range passed to number() fits the target field, such as 65535 in an int.
        long long n = 0;
        if (a == "--help" || a == "-h") {
            help = true;
            message = usage();
            return std::nullopt;
        } else if (a == "--bind") {
            if (!value(o.bind)) {
                return std::nullopt;
            }
        } else if (a == "--api-port") {
            if (!number(0, 65535, n)) {
                return std::nullopt;
            }
            o.apiPort = static_cast<int>(n);
        } else if (a == "--promo-port") {
            if (!number(0, 65535, n)) {
                return std::nullopt;
            }
            o.promoPort = static_cast<int>(n);
        } else if (a == "--data") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--client-config") {
            if (!value(o.clientConfigPath)) {
                return std::nullopt;
            }
        } else if (a == "--client-defaults") {
            if (!value(o.clientDefaultsPath)) {
                return std::nullopt;
            }
        } else if (a == "--web") {
            if (!value(o.webDir)) {
                return std::nullopt;
            }
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--force-update") {
            o.forceUpdate = true;
        } else if (a == "--update-url") {
            if (!value(o.updateUrl)) {
                return std::nullopt;
            }
        } else if (a == "--invite-code-bonus") {
            if (!number(0, 1000000, n)) {
                return std::nullopt;
            }
            o.inviteCodeBonus = static_cast<int>(n);
        } else if (a == "--invite-bonus") {
            if (!number(0, 1000000, n)) {
                return std::nullopt;
            }
            o.inviteBonus = static_cast<int>(n);
        } else if (a == "--wheel-limit") {
            if (!number(0, 1000, n)) {
                return std::nullopt;
            }
            o.wheelSpinLimit = static_cast<int>(n);
        } else if (a == "--max-round-coins") {
            if (!number(0, 1000000, n)) {
                return std::nullopt;
            }
            o.maxRoundCoins = static_cast<int>(n);
        } else if (a == "--max-request-bytes") {
            if (!number(1024, 16 * 1024 * 1024, n)) {
                return std::nullopt;
            }
            o.maxRequestBytes = static_cast<std::size_t>(n);
        } else if (a == "--promo-app-name") {
            if (!value(o.promoAppName)) {
                return std::nullopt;
            }
        } else if (a == "--clock-offset") {
            // A hundred years of 365 days either way, 3,153,600,000 seconds. That exceeds a 32-bit
            // int, hence the LL suffix that makes the whole product 64-bit. A negative offset
            // moves the clock back.
            if (!number(-100LL * 365 * 86400, 100LL * 365 * 86400, n)) {
                return std::nullopt;
            }
            o.clockOffsetSeconds = n;
        } else if (a == "--chaos") {
            std::string v;
            if (!value(v)) {
                return std::nullopt;
            }
            char* end = nullptr;
            const double share = std::strtod(v.c_str(), &end);
            // Empty text needs its own test, because strtod then stops at the start, which is also
            // the end. The range is written as a negated condition so that "nan", which strtod
            // accepts, is refused: comparisons with NaN are false.
            if (v.empty() || end != v.c_str() + v.size() || !(share >= 0 && share <= 1)) {
                message = "--chaos wants a share from 0 to 1, got " + v;
                return std::nullopt;
            }
            o.chaosShare = share;
        } else if (a == "--chaos-seed") {
            // Numbers are parsed as signed long long, so the largest seed is 2^63 - 1 although the
            // field is unsigned.
            if (!number(0, 9223372036854775807LL, n)) {
                return std::nullopt;
            }
            o.chaosSeed = static_cast<uint64_t>(n);
        } else if (a == "--chaos-delay-ms") {
            if (!number(0, 600000, n)) {
                return std::nullopt;
            }
            o.chaosDelayMs = static_cast<int>(n);
        } else if (a == "--host-name") {
            std::string name;
            if (!value(name)) {
                return std::nullopt;
            }
            // Appends instead of replacing, so each --host-name on the command line adds one more
            // name.
            o.hostNames.push_back(name);
        } else if (a == "--request-read-seconds") {
            if (!number(1, 3600, n)) {
                return std::nullopt;
            }
            o.connections.requestRead = std::chrono::seconds(n);
        } else if (a == "--max-connections-per-address") {
            if (!number(1, 100000, n)) {
                return std::nullopt;
            }
            o.connections.perAddress = static_cast<std::size_t>(n);
        } else {
            // Arguments that are no option end up here too, as there are no positional ones.
            message = "unknown option " + a + "\n" + usage();
            return std::nullopt;
        }
    }
    // Only an explicit empty value such as --data "" can lead here, since the default is never
    // empty. It is checked after the loop because a later --data may still replace an empty one.
    if (o.dataDir.empty()) {
        message = "--data must not be empty";
        return std::nullopt;
    }
    return o;
}

} // namespace devserver
