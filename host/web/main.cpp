// slicespin in a browser page: the page calls main() once its file system is ready.
#include "WebHost.h"

#include <emscripten.h>

int main() {
    static WebHost host; // lives as long as the page
    if (const int status = host.start(); status != 0) {
        return status;
    }
    // The browser's animation frames drive the game; main returns into the page's event loop.
    emscripten_set_main_loop_arg([](void* arg) { static_cast<WebHost*>(arg)->frame(); }, &host, 0, false);
    return 0;
}
