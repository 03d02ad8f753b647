// The web host's storage: the data folder lives in the page's IndexedDB, which the page updates after
// each write (see host/web/shell/page.js).
#pragma once

#include <string>

namespace engine {

// Tells the page that a file under the data folder was written in full.
void pageFileWritten(const std::string& path);

} // namespace engine
