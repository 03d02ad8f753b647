/*
 * Turns the command line into one checked settings object and answers which frames a run should
 * write. Parsing is a single pass from left to right that stops at the first bad argument, so a
 * caller gets either a complete result or a reason, not a half-filled one. Rules that involve
 * several options wait until the pass is over, because options may come in any order; the run mode
 * is settled last. The frame questions share one conversion from virtual seconds to 1-based frame
 * numbers, which must stay the same in both places or a run could end before a frame it was asked
 * to write.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Accepts digits only, so signs, spaces and decimals are refused before strtol sees them. The
// limit of 12 characters keeps the value far inside a 64-bit long, which is why no overflow check
// follows. Leading zeros are read as decimal: "010" gives 10. Zero gives null, so a caller that
// allows 0 has to handle it itself.
std::optional<long> parsePositiveLong(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12) {
        return std::nullopt;
    }
    long v = std::strtol(text.c_str(), nullptr, 10);
    return v > 0 ? std::optional<long>(v) : std::nullopt;
}

std::optional<double> parseSeconds(const std::string& text) {
    // Needed because strtod consumes nothing from an empty text and returns 0; the end pointer
    // would then match the end of the text and "" would pass as zero seconds.
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtod reports a range error only through errno and does not clear it on success, so an old
    // value would make a good number fail.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "1.5s" is refused, and isfinite turns away the "inf" and
    // "nan" that strtod reads as numbers. Zero passes; callers that need more than zero check it
    // themselves.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) {
        return std::nullopt;
    }
    return v;
}

// Keeps empty parts so that the callers' parsers refuse them instead of skipping a typing slip:
// "1,,3" gives "1", "" and "3".
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        parts.push_back(part);
    }
    // getline reports no part after a final comma, so "1," would look like "1"; the empty part is
    // added by hand. An empty text gives no parts.
    if (!text.empty() && text.back() == ',') {
        parts.emplace_back();
    }
    return parts;
}

} // namespace

// The highest frame number among the requested frames and times. With an interval of 1/60 s, frame
// 30 and time 2.0 give max(30, 120 + 1) = 121. The interval must be above zero, as it is a
// divisor.
long HostOptions::lastFrame(double frameInterval) const {
    long last = 0;
    for (long f : frames) {
        last = std::max(last, f);
    }
    for (double t : times) {
        last = std::max(last, static_cast<long>(std::lround(t / frameInterval)) + 1);
    }
    // Parsed frame numbers start at 1 and a time of 0 already gives frame 1, so 0 here means that
    // both lists are empty. At 1/60 s the default is frame 181.
    if (last == 0) {
        // Nothing asked for: three seconds of play (the off-screen mode writes its last frame).
        last = static_cast<long>(std::lround(3.0 / frameInterval)) + 1;
    }
    return last;
}

// Frames and times add up: a match in either list is enough. A time is rounded to the nearest
// step, so at 1/60 s the time 0.5 picks frame 31, and two close times may pick the same frame.
bool HostOptions::wantsFrame(long n, double frameInterval) const {
    if (std::find(frames.begin(), frames.end(), n) != frames.end()) {
        return true;
    }
    for (double t : times) {
        // Frame n is drawn after n - 1 steps of the virtual clock.
        if (static_cast<long>(std::lround(t / frameInterval)) + 1 == n) {
            return true;
        }
    }
    // With no request at all, just the final default frame counts as wanted; as soon as one frame
    // or time is given, this default is off.
    return frames.empty() && times.empty() && n == lastFrame(frameInterval);
}

// Nothing ties this text to the branches in parse, so an option added or changed there needs its
// line here too.
std::string HostOptions::usage() {
    return "usage: slicespin [options]\n"
           "  --data DIR             writable directory (settings, image cache)\n"
           "                         (default $XDG_DATA_HOME/slice-spin/game)\n"
           "  --config FILE          client configuration overriding res/client_config.json\n"
           "  --resources DIR        resource folder (default: the repository's resources/)\n"
           "  --size WxH             frame size in pixels, e.g. 720x1280 or 1080x2340\n"
           "  --offscreen            no window: draw into memory and write PNG frames\n"
           "  --headless             no window and no drawing (autoplay, tests)\n"
           "  --frames N[,M...]      frame numbers to write as PNG (1 = first frame); a window\n"
           "                         closes after the last one\n"
           "  --at SECONDS[,...]     times to write (off-screen: on the virtual clock)\n"
           "  --out DIR              folder for the PNG files (default: frames/)\n"
           "  --quit-after SECONDS   end after this much real time\n"
           "  --showcase             the engine showcase scene instead of the game\n"
           "  --autoplay             play by itself through the touch path, headless on the virtual\n"
           "                         clock (with --offscreen it also writes a frame a second)\n"
           "  --seed N               autoplay: the seed of its choices (default 1)\n"
           "  --levels N             autoplay: end after rising N levels (0: sign in, reach the home\n"
           "                         screen, report the balances and end)\n"
           "  --time SECONDS         autoplay: end after this much virtual time\n"
           "  --friend-code CODE     autoplay: a friend's invitation code to enter once\n"
           "  --rounds N             autoplay: end after N rounds\n"
           "  --memory-report        autoplay: print the resident memory and the texture pixels held at\n"
           "                         the first home screen, each new screen and every ten rounds\n"
           "  --fast                 headless: do not wait for real time between frames\n"
           "  --no-platform          run without the Java platform side\n"
           "  --fresh                start over: remove the data directory's settings, picture cache\n"
           "                         and device identity first (a new player on the server)\n"
           "  --verbose              every log line: requests and answers, the platform side, sound\n"
           "  --tap NAME@SECONDS[,...]  tap the node of that name (e.g. googleLoginButton, playArea)\n"
           "                         at that time (virtual off-screen and headless, of the frame\n"
           "                         loop in a window)\n"
           "  --pacing-report SECONDS  window: measure the frame intervals and the CPU used from\n"
           "                         this many seconds after the start and print them at the end\n"
           "  --startup-report       off-screen: end at the first frame of the home screen and print\n"
           "                         the start-up time split into native work, JVM start and waits\n"
           "  --help                 this text\n";
}

// Expects the arguments without the program name, since the first element is already read as an
// option. A single-valued option given twice keeps its last value, while --frames, --at and --tap
// add to their lists. An early return drops everything gathered in the local object.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error,
                                              bool& help) {
    HostOptions o;
    help = false;
    // Held apart from the mode until the end, so that giving both can be noticed and other options
    // can still switch one on.
    bool offscreen = false, headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current one and moves the loop index past it, so the loop
        // does not read the value as an option. An empty value counts as missing, because an empty
        // string in the result stands for "not given".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Ends the pass at once with no reason set; the caller tells this null from a failure
            // by the flag. A bad argument standing before --help is still reported as an error.
            help = true;
            return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--config") {
            if (!value(o.configPath)) {
                return std::nullopt;
            }
            // A path typed on the command line means the current folder, never the resource search
            // paths (where a relative name could quietly find the committed defaults instead).
            std::error_code ec;
            // This works on the path alone, so the file need not exist yet. Typed in /home/me,
            // "conf/../a.json" becomes "/home/me/a.json". If the current folder cannot be
            // determined, the path stays as typed.
            const std::filesystem::path absolute = std::filesystem::absolute(o.configPath, ec);
            if (!ec) {
                o.configPath = absolute.lexically_normal().string();
            }
        } else if (a == "--resources") {
            if (!value(o.resourcesDir)) {
                return std::nullopt;
            }
        } else if (a == "--out") {
            if (!value(o.outDir)) {
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Splits at the first "x": "720x1280" gives 720 and 1280, while "720x1280x2" fails
            // because its second part is not all digits. The upper limit also makes the casts to
            // int below lossless.
            auto x = v.find('x');
            auto w = x == std::string::npos ? std::nullopt : parsePositiveLong(v.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : parsePositiveLong(v.substr(x + 1));
            if (!w || !h || *w > 16384 || *h > 16384) {
                error = "--size wants WIDTHxHEIGHT in pixels (at most 16384 each), got \"" + v + "\"";
                return std::nullopt;
            }
            o.width = static_cast<int>(*w);
            o.height = static_cast<int>(*h);
        } else if (a == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            for (const auto& part : splitCommas(v)) {
                auto n = parsePositiveLong(part);
                if (!n) {
                    error = "--frames wants frame numbers from 1, separated by commas, got \"" + v + "\"";
                    return std::nullopt;
                }
                o.frames.push_back(*n);
            }
        } else if (a == "--at") {
            if (!value(v)) {
                return std::nullopt;
            }
            for (const auto& part : splitCommas(v)) {
                auto t = parseSeconds(part);
                // Zero is allowed and means the first frame. The upper bound is one day, which
                // keeps the computed frame number small: 5184001 at 1/60 s.
                if (!t || *t > 86400) {
                    error =
                        "--at wants times in seconds (0 to 86400), separated by commas, got \"" + v + "\"";
                    return std::nullopt;
                }
                o.times.push_back(*t);
            }
        } else if (a == "--quit-after") {
            if (!value(v)) {
                return std::nullopt;
            }
            auto t = parseSeconds(v);
            // Zero is refused because the stored 0 already means "never".
            if (!t || *t <= 0) {
                error = "--quit-after wants a positive number of seconds, got \"" + v + "\"";
                return std::nullopt;
            }
            o.quitAfter = *t;
        } else if (a == "--offscreen") {
            offscreen = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fast") {
            o.paced = false;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--no-platform") {
            o.platform = false;
        } else if (a == "--seed" || a == "--levels") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Zero is a real value for both options, but parsePositiveLong refuses it, hence the
            // separate case. A negative level count cannot be typed; having no limit is the
            // default when the option is left out.
            const auto n = v == "0" ? std::optional<long>(0) : parsePositiveLong(v);
            // 4294967295 is 2^32 - 1, the largest seed accepted; the level count has no such
            // bound.
            if (!n || (a == "--seed" && *n > 4294967295L)) {
                error = a + " wants a whole number" + (a == "--seed" ? " below 2^32" : "") + ", got \"" + v +
                        "\"";
                return std::nullopt;
            }
            if (a == "--seed") {
                o.seed = static_cast<unsigned long>(*n);
            } else {
                o.levels = *n;
            }
        } else if (a == "--rounds") {
            if (!value(v)) {
                return std::nullopt;
            }
            const auto n = parsePositiveLong(v);
            if (!n) {
                error = "--rounds wants a whole number above 0, got \"" + v + "\"";
                return std::nullopt;
            }
            o.rounds = *n;
        } else if (a == "--memory-report") {
            o.memoryReport = true;
        } else if (a == "--friend-code") {
            if (!value(o.friendCode)) {
                return std::nullopt;
            }
        } else if (a == "--time") {
            if (!value(v)) {
                return std::nullopt;
            }
            const auto t = parseSeconds(v);
            // Zero stands for "no limit" in the result, so it cannot be asked for as a length.
            if (!t || *t <= 0) {
                error = "--time wants a number of seconds above 0, got \"" + v + "\"";
                return std::nullopt;
            }
            o.playSeconds = *t;
        } else if (a == "--pacing-report") {
            if (!value(v)) {
                return std::nullopt;
            }
            const auto t = parseSeconds(v);
            // Unlike the other durations, 0 is valid here and means measuring from the start,
            // since "off" is stored as a negative number.
            if (!t || *t > 86400) {
                error = "--pacing-report wants seconds from 0 to 86400, got \"" + v + "\"";
                return std::nullopt;
            }
            o.pacingReportFrom = *t;
        } else if (a == "--startup-report") {
            o.startupReport = true;
        } else if (a == "--tap") {
            if (!value(v)) {
                return std::nullopt;
            }
            for (const auto& part : splitCommas(v)) {
                // The last "@" separates name and time, so a name may contain one itself: "a@b@2"
                // taps "a@b" at 2 s. A comma cannot be part of a name, as the list is split first.
                // Taps keep the order in which they were typed.
                const auto at = part.rfind('@');
                auto t = at == std::string::npos ? std::nullopt : parseSeconds(part.substr(at + 1));
                // Position 0 means that the name is empty; a part without any "@" has no time and
                // fails on the second test.
                if (at == 0 || !t || *t > 86400) {
                    error = "--tap wants NAME@SECONDS (a node name, a time from 0 to 86400), got \"" + part +
                            "\"";
                    return std::nullopt;
                }
                o.taps.push_back({part.substr(0, at), *t});
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (offscreen && headless) {
        error = "--offscreen and --headless exclude each other";
        return std::nullopt;
    }
    // Tested on the flags as typed, before autoplay sets headless by itself below; otherwise
    // autoplay with a start-up report would be refused.
    if (o.startupReport && headless) {
        error = "--startup-report needs drawing: use it with --offscreen";
        return std::nullopt;
    }
    if ((o.rounds > 0 || o.memoryReport) && !o.autoplay) {
        error = "--rounds and --memory-report are autoplay options";
        return std::nullopt;
    }
    // The default is -1, so a start time of 0 also counts as asked for.
    if (o.pacingReportFrom >= 0 && (offscreen || headless || o.autoplay)) {
        error = "--pacing-report measures a window: it excludes --offscreen, --headless and --autoplay";
        return std::nullopt;
    }
    if (o.startupReport) {
        offscreen = true;
    }
    if (o.autoplay && !offscreen) {
        headless = true; // autoplay is a headless session unless frames are wanted
    }
    if (o.autoplay) {
        o.paced = false; // on the virtual clock: as fast as it goes, the same run for the same seed
    }
    // Off-screen is tested first, and a window is what remains when neither flag is set.
    o.mode = offscreen ? Mode::Offscreen : headless ? Mode::Headless : Mode::Window;
    return o;
}
