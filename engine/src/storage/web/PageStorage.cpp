/*
 * Passes the path of a finished file to the page's JavaScript hook, and does nothing when none is
 * installed.
 */
#include "PageStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, slice_page_file_written, (const char* path), {
    if (globalThis.slicespinPage && slicespinPage.fileWritten) {
        slicespinPage.fileWritten(UTF8ToString(path));
    }
});
// clang-format on

namespace engine {

void pageFileWritten(const std::string& path) {
    slice_page_file_written(path.c_str());
}

} // namespace engine
