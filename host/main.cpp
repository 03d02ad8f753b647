// slicespin: the game in a window on the desktop, or off-screen / headless for tests and pictures.
#include "HostApp.h"
#include "HostOptions.h"

#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Large blocks (decoded images, uploads) always come from their own mappings, so memory freed when
    // a scene is left goes back to the system instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    auto options = HostOptions::parse(args, error, help);
    if (help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "slicespin: %s\n%s", error.c_str(), HostOptions::usage().c_str());
        return 2;
    }
    return HostApp(std::move(*options)).run();
}
