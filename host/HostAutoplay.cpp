// The host's autoplay loop: the game plays by itself on the virtual clock. Before each frame the host
// waits for what the game waits for outside its frames (transfers, the sign-in, a video playing), so a
// run with the same seed and server state takes the same course however fast the answers come.
#include "AutoplaySetup.h"
#include "HostApp.h"
#include "HostView.h"
#include "NetworkWait.h"
#include "autoplay/Autoplay.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtils.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Waits (delivering results) while a video or a share is under way, at most 30 s.
void waitForPlatform() {
    NetworkWait::drainWhile(autoplay::Autoplay::waitsForPlatform, 30, std::chrono::microseconds(500));
}

// Resident memory of this process in kB, all of it and its anonymous and file-backed parts, from
// /proc/self/status (0 where it does not say).
struct Resident {
    long total = 0, anonymous = 0, files = 0;
};
Resident resident() {
    std::ifstream status("/proc/self/status");
    Resident r;
    std::string line;
    while (std::getline(status, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld", &kb) == 1) {
            r.total = kb;
        } else if (std::sscanf(line.c_str(), "RssAnon: %ld", &kb) == 1) {
            r.anonymous = kb;
        } else if (std::sscanf(line.c_str(), "RssFile: %ld", &kb) == 1) {
            r.files = kb;
        }
    }
    return r;
}

// The memory report's points: the first home screen, each screen entered for the first time, and every
// ten rounds; one line each.
class MemoryReport {
  public:
    explicit MemoryReport(bool on) : on_(on) {}
    void sample(const autoplay::Journal& journal) {
        if (!on_) {
            return;
        }
        const std::size_t screens = journal.screens().size();
        if (screens > screens_) {
            screens_ = screens;
            home_ = home_ || journal.current() == "Home";
            print(journal, (home_ ? "screen " : "start ") + journal.current());
        }
        if (journal.rounds() >= rounds_ + 10) {
            rounds_ = journal.rounds() / 10 * 10;
            print(journal, "rounds " + std::to_string(rounds_));
        }
    }

  private:
    void print(const autoplay::Journal& journal, const std::string& point) const {
        const Resident r = resident();
        std::printf("memory: %s: rss %ld kB, texture pixels %zu bytes, cached textures %zu, screens %zu, "
                    "rounds %d, anonymous %ld kB, files %ld kB\n",
                    point.c_str(), r.total, engine::Texture::pixelBytesHeld(),
                    engine::TextureCache::shared().size(), journal.screens().size(), journal.rounds(),
                    r.anonymous, r.files);
        std::fflush(stdout);
    }
    bool on_;
    bool home_ = false;
    std::size_t screens_ = 0;
    int rounds_ = 0;
};

} // namespace

int HostApp::runAutoplay(HostView* view) {
    auto& director = engine::Director::getInstance();
    const double interval = director.getFrameInterval();
    const autoplay::Options options =
        autoplayOptions(options_, engine::FileUtils::shared().writablePath() + "platform/ad-outcome");
    seedGameChoices(options.seed);
    autoplay::Autoplay play(options, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    std::printf("autoplay: seed %u, %s, %s\n", options.seed,
                options.levels < 0 ? "no level limit" : (std::to_string(options.levels) + " levels").c_str(),
                options.seconds > 0 ? (std::to_string(options.seconds) + " s").c_str() : "no time limit");

    const fs::path out = options_.outDir.empty() ? fs::path("frames") : fs::path(options_.outDir);
    if (view != nullptr) {
        std::error_code ec;
        fs::create_directories(out, ec);
    }
    const bool chosenFrames = !options_.frames.empty() || !options_.times.empty();
    const long perSecond = std::max(1L, std::lround(1.0 / interval));
    // Only the frames that are written are drawn: the others would cost the software renderer's
    // time and show nobody anything (the scene's state does not depend on being drawn).
    engine::Renderer* renderer = director.getRenderer();
    const auto written = [&](long frame) {
        return view != nullptr &&
               (chosenFrames ? options_.wantsFrame(frame, interval) : frame % perSecond == 1);
    };
    NetworkWait network;
    MemoryReport memory(options_.memoryReport);
    long n = 0;
    while (!play.finished() && !timeIsUp()) {
        network.waitOnce();
        waitForPlatform();
        play.frame(static_cast<double>(n) * interval);
        const bool write = written(n + 1);
        director.setRenderer(write ? renderer : nullptr);
        director.step(n == 0 ? 0.0f : static_cast<float>(interval));
        ++n;
        memory.sample(play.journal());
        if (options_.rounds > 0 && play.journal().rounds() >= options_.rounds) {
            std::printf("autoplay: ending: %ld rounds played\n", options_.rounds);
            break;
        }
        if (write && !writeFrame(*view, out, n, static_cast<double>(n - 1) * interval)) {
            director.setRenderer(renderer);
            return 1;
        }
    }
    director.setRenderer(renderer);
    if (!play.finished() && timeIsUp()) {
        std::printf("autoplay: ending: the real-time limit is up\n");
    }
    play.report();
    std::printf("autoplay: %ld frames, %.1f s of game time, %.1f s waiting for the network\n", n,
                director.getTotalTime(), network.totalSeconds());
    std::fflush(stdout);
    return 0;
}
