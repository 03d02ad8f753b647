// slicespin in a browser page: the page calls main() once its file system is ready.
#include "WebHost.h"

#include <cstdio>
#include <emscripten.h>
#include <string>
#include <vector>

namespace {
WebHost* gHost = nullptr;
std::string gAnswer;
} // namespace

// What the browser benchmark reads: {"count", "p50", "p90", "p99"} of the frame steps (milliseconds)
// since its last call (exported by the web host's link).
extern "C" const char* slicespin_probe_steps() {
    const WebHost::StepTimes t = gHost != nullptr ? gHost->takeStepTimes() : WebHost::StepTimes{};
    char text[160];
    std::snprintf(text, sizeof text, "{\"count\":%zu,\"p50\":%.4f,\"p90\":%.4f,\"p99\":%.4f}", t.count, t.p50,
                  t.p90, t.p99);
    gAnswer = text;
    return gAnswer.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    auto options = HostOptions::parse(args, error, help);
    if (!options) {
        std::fprintf(stderr, "slicespin: %s\n", error.c_str());
        return 2;
    }
    static WebHost host; // lives as long as the page
    gHost = &host;
    if (const int status = host.start(*options); status != 0) {
        return status;
    }
    // The browser's animation frames drive the game; main returns into the page's event loop.
    emscripten_set_main_loop_arg([](void* arg) { static_cast<WebHost*>(arg)->frame(); }, &host, 0, false);
    return 0;
}
