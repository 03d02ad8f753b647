// slicespin in a browser page: the page calls main() once its file system is ready.
#include "WebHost.h"

#include <cstdio>
#include <emscripten.h>
#include <string>
#include <vector>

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
    if (const int status = host.start(*options); status != 0) {
        return status;
    }
    // The browser's animation frames drive the game; main returns into the page's event loop.
    emscripten_set_main_loop_arg([](void* arg) { static_cast<WebHost*>(arg)->frame(); }, &host, 0, false);
    return 0;
}
