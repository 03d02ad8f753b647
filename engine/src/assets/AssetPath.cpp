/*
 * Finds named assets as absolute, normalized paths and cuts paths down to their folder.
 */
#include "engine/assets/AssetPath.h"

#include "engine/storage/FileUtils.h"

#include <filesystem>

namespace engine {

std::string resolveAssetPath(const std::string& name) {
    std::string found = FileUtils::shared().fullPathForFilename(name);
    if (found.empty()) {
        return {};
    }
    std::error_code ec;
    auto absolute = std::filesystem::absolute(found, ec);
    // Normalizing only edits the text, so "/a/../b.png" becomes "/b.png" without resolving
    // symbolic links.
    return ec ? found : absolute.lexically_normal().string();
}

std::string folderOfPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    // Keeps the slash: "ui/a.png" gives "ui/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace engine
