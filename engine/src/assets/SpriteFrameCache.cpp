/*
 * Loads sprite atlases from plist files and hands out their frames by name. addAtlas finds and
 * reads the file, then addAtlasFromText parses it, loads the image and builds a SpriteFrame per
 * usable entry. frames_ is one namespace shared by the atlases and addFrame, so a later frame
 * replaces an earlier one of the same name. atlases_ records which names an atlas brought in and
 * also marks it as loaded.
 */
#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <optional>
#include <tinyxml2.h>

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Reads every number of a "{{x,y},{w,h}}" or "{w,h}" string, in order.
std::vector<float> numbersIn(const char* text) {
    // Braces and commas are merely skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50. Callers check
    // the count to tell a good string from a bad one; null text gives an empty list.
    std::vector<float> out;
    if (text == nullptr) {
        return out;
    }
    const char* p = text;
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot is not a number and strtof does not move; stepping over it by
            // hand keeps the loop from hanging.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

std::optional<Rect> parseRect(const char* text) {
    auto n = numbersIn(text);
    if (n.size() != 4) {
        return std::nullopt;
    }
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Vec2> parsePair(const char* text) {
    auto n = numbersIn(text);
    if (n.size() != 2) {
        return std::nullopt;
    }
    return Vec2(n[0], n[1]);
}

// The value element that follows <key>name</key> in a plist dictionary.
XMLElement* valueFor(XMLElement* dict, const char* name) {
    // Plist dictionaries list keys and values as siblings, so the value is whatever element comes
    // right after the key. The search stays among direct children and does not enter nested
    // dictionaries. A key that comes last has no value and gives null.
    for (XMLElement* key = dict->FirstChildElement("key"); key != nullptr;
         key = key->NextSiblingElement("key")) {
        const char* text = key->GetText();
        if (text != nullptr && std::string_view(text) == name) {
            return key->NextSiblingElement();
        }
    }
    return nullptr;
}

// Null covers a missing key, a value of another type and an empty string element; numbersIn
// accepts that null, so the results can be passed on unchecked.
const char* stringValue(XMLElement* dict, const char* name) {
    XMLElement* v = valueFor(dict, name);
    return (v != nullptr && std::string_view(v->Name()) == "string") ? v->GetText() : nullptr;
}

// Holds one entry of the plist between reading the XML and creating the frame.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

} // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addAtlas(const std::string& plistName) {
    std::string path = resolveAssetPath(plistName);
    if (path.empty()) {
        logWarning("atlas: file not found: " + plistName);
        return false;
    }
    // The resolved path is the key, so two spellings that resolve to the same path share one entry
    // and the file is not parsed twice.
    if (atlases_.count(path) != 0) {
        return true;
    }
    auto text = FileUtils::shared().readText(path);
    if (!text) {
        logWarning("atlas: cannot read " + path);
        return false;
    }
    return addAtlasFromText(*text, folderOfPath(path), path);
}

// key identifies the atlas in atlases_ and in messages. There is no check for an earlier load
// here: calling again with the same key parses again and replaces the frames and the name list.
// The returns of false come before frames_ or atlases_ change.
bool SpriteFrameCache::addAtlasFromText(const std::string& plistText, const std::string& folder,
                                        const std::string& key) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(plistText.data(), plistText.size()) != tinyxml2::XML_SUCCESS) {
        logWarning("atlas: malformed plist " + key + ": " + doc.ErrorStr());
        return false;
    }
    XMLElement* plist = doc.FirstChildElement("plist");
    XMLElement* root = plist != nullptr ? plist->FirstChildElement("dict") : nullptr;
    XMLElement* frames = root != nullptr ? valueFor(root, "frames") : nullptr;
    if (frames == nullptr || std::string_view(frames->Name()) != "dict") {
        logWarning("atlas: no frames dictionary in " + key);
        return false;
    }
    XMLElement* meta = valueFor(root, "meta");
    const char* imageName =
        (meta != nullptr && std::string_view(meta->Name()) == "dict") ? stringValue(meta, "image") : nullptr;
    if (imageName == nullptr || *imageName == '\0') {
        logWarning("atlas: no image named in " + key);
        return false;
    }
    // folder is joined without adding a separator, so it must bring its own: "ui/" and "menu.png"
    // give "ui/menu.png".
    std::string imagePath = imageName[0] == '/' ? std::string(imageName) : folder + imageName;
    Texture* texture = TextureCache::shared().addImage(imagePath);
    if (texture == nullptr) {
        logWarning("atlas: image " + imagePath + " of " + key + " cannot be loaded");
        return false;
    }

    std::vector<ParsedFrame> parsed;
    for (XMLElement* k = frames->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
        XMLElement* dict = k->NextSiblingElement();
        // An entry whose value is not a dictionary is passed over silently; a bad rect below costs
        // that one frame, with a warning.
        if (k->GetText() == nullptr || dict == nullptr || std::string_view(dict->Name()) != "dict") {
            continue;
        }
        ParsedFrame f;
        f.name = k->GetText();
        auto rect = parseRect(stringValue(dict, "rect"));
        if (!rect) {
            logWarning("atlas: frame " + f.name + " of " + key + " has no valid rect; skipped");
            continue;
        }
        f.rect = *rect;
        // Plist booleans are empty elements named true or false, so the element's name is the
        // value.
        if (XMLElement* r = valueFor(dict, "rotated")) {
            f.rotated = std::string_view(r->Name()) == "true";
        }
        if (auto off = parsePair(stringValue(dict, "offset"))) {
            f.offset = *off;
        }
        if (auto orig = parsePair(stringValue(dict, "originalSize"))) {
            f.originalSize = {orig->x, orig->y};
        }
        parsed.push_back(std::move(f));
    }

    std::vector<std::string> names;
    for (const auto& f : parsed) {
        // create returns null when the rectangle does not fit the texture. The frame is then left
        // out of the name list too, and the atlas still counts as loaded, even with no frames
        // left.
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        if (frame == nullptr) {
            logWarning("atlas: frame " + f.name + " of " + key + " lies outside its image; skipped");
            continue;
        }
        frames_[f.name] = frame;
        names.push_back(f.name);
    }
    atlases_[key] = std::move(names);
    return true;
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    if (frame != nullptr) {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it != frames_.end() ? it->second.get() : nullptr;
}

std::vector<std::string> SpriteFrameCache::frameNamesOfAtlas(const std::string& plistName) const {
    // The name is tried as given first, because addAtlasFromText may have stored a key that is not
    // a file path; addAtlas stores resolved paths, which the second lookup finds.
    auto it = atlases_.find(plistName);
    if (it == atlases_.end()) {
        it = atlases_.find(resolveAssetPath(plistName));
    }
    return it != atlases_.end() ? it->second : std::vector<std::string>{};
}

bool SpriteFrameCache::isAtlasLoaded(const std::string& plistName) const {
    return atlases_.count(plistName) != 0 || atlases_.count(resolveAssetPath(plistName)) != 0;
}

// Both maps are emptied together; if atlases_ kept its entries, addAtlas would return true without
// bringing the frames back.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    atlases_.clear();
}

} // namespace engine
