/*
 * Turns a font name into the path of a font file. The mapping comes from a JSON file or from the
 * setters; resolve tries it first, then an asset of that name, then the default font. Answers are
 * remembered in resolved_, so code that changes mapping_ or default_ has to clear that map too.
 * The first lookup reads fonts.json unless a mapping was loaded or set before.
 */
#include "engine/assets/FontRegistry.h"

#include "engine/assets/AssetPath.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Passing an error_code makes a path that cannot be examined count as "not a file" instead of
// throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Fonts that Debian's font packages put in place, tried when no default was configured.
constexpr const char* kLastResortFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
};

} // namespace

FontRegistry& FontRegistry::shared() {
    static FontRegistry registry;
    return registry;
}

bool FontRegistry::loadMapping(const std::string& name) {
    // Set before reading, so that even a failed load stops ensureLoaded from trying fonts.json
    // later.
    loaded_ = true;
    resolved_.clear();
    std::string path = resolveAssetPath(name);
    auto text = path.empty() ? std::nullopt : FileUtils::shared().readText(path);
    if (!text) {
        logWarning("font: mapping file not found: " + name);
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is_object()
    // rejects just like an array or a number.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        logWarning("font: mapping file is not a JSON object: " + path);
        return false;
    }
    const std::string folder = folderOfPath(path);
    // Entries are merged over those already present. With folder "ui/", the value "a.ttf" is
    // stored as "ui/a.ttf", while "/x/a.ttf" stays as it is.
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            continue;
        }
        std::string file = value.get<std::string>();
        if (!file.empty() && file.front() != '/') {
            file = folder + file;
        }
        if (key == "default") {
            default_ = file;
        } else {
            mapping_[key] = file;
        }
    }
    return true;
}

void FontRegistry::setMapping(const std::string& fontName, const std::string& path) {
    loaded_ = true;
    resolved_.clear();
    mapping_[fontName] = path;
}

void FontRegistry::setDefaultFont(const std::string& path) {
    loaded_ = true;
    resolved_.clear();
    default_ = path;
}

void FontRegistry::clear() {
    mapping_.clear();
    default_.clear();
    warned_.clear();
    resolved_.clear();
    loaded_ = false;
}

// loaded_ becomes true even without a fonts.json, so the check for that file is made once until
// clear() resets the flag.
void FontRegistry::ensureLoaded() {
    if (!loaded_ && FileUtils::shared().isFileExist("fonts.json")) {
        loadMapping("fonts.json");
    }
    loaded_ = true;
}

std::string FontRegistry::defaultFontPath() {
    ensureLoaded();
    if (isFile(default_)) {
        return default_;
    }
    for (const char* candidate : kLastResortFonts) {
        if (isFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FontRegistry::isKnown(const std::string& fontName) {
    ensureLoaded();
    // A mapped name is judged by its mapped file alone, whereas resolve goes on to look for an
    // asset of that name.
    if (auto it = mapping_.find(fontName); it != mapping_.end()) {
        return isFile(it->second);
    }
    return !fontName.empty() && !resolveAssetPath(fontName).empty();
}

std::string FontRegistry::resolve(const std::string& fontName) {
    ensureLoaded();
    // Labels ask on every text change; the answer only changes with the mapping.
    if (auto it = resolved_.find(fontName); it != resolved_.end()) {
        return it->second;
    }
    // Fallbacks are remembered as well, even an empty one, so a font file that appears later goes
    // unnoticed until a mapping call or clear() empties resolved_.
    std::string path = resolveUncached(fontName);
    resolved_[fontName] = path;
    return path;
}

std::string FontRegistry::resolveUncached(const std::string& fontName) {
    if (auto it = mapping_.find(fontName); it != mapping_.end() && isFile(it->second)) {
        return it->second;
    }
    if (!fontName.empty()) {
        if (std::string path = resolveAssetPath(fontName); !path.empty()) {
            return path;
        }
    }
    std::string fallback = defaultFontPath();
    // "" asks for the default itself; only a name that was not found deserves a message.
    if ((!fontName.empty() || fallback.empty()) && warned_.insert(fontName).second) {
        logWarning("font: \"" + fontName + "\" not found; using " +
                   (fallback.empty() ? "nothing" : fallback));
    }
    return fallback;
}

} // namespace engine
