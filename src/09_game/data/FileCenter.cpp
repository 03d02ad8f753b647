/*
 * Loads the pattern and motion documents, checks their shape and publishes both or neither.
 * reload() reads and checks the patterns first, then the motions, and fills the public members
 * only after the last check. The first failure ends the run, and its text in error_ is what
 * isLoaded() goes by. FruitAction and FruitLayoutGenerate read the entries largely without
 * checking them again, so a change to the accepted shape has to be made on both sides.
 */
#include "game/data/FileCenter.h"

#include "model/FruitLayoutModel.h"
#include "model/JsonRead.h"

#include <engine/storage/FileUtils.h>
#include <optional>

namespace {

using nlohmann::json;

bool isSlot(const json& v) {
    return v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= FruitLayoutModel::kSlotCount;
}

// Reads and parses one resource file; on failure `error` gets "<name>: <why>".
std::optional<json> readDocument(const char* name, std::string& error) {
    const auto& files = engine::FileUtils::shared();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        error = std::string(name) + ": not found in the resource folders";
        return std::nullopt;
    }
    const std::optional<std::string> text = files.readText(path);
    if (!text) {
        error = std::string(name) + ": could not be read (" + path + ")";
        return std::nullopt;
    }
    std::string why;
    std::optional<json> doc = jsonread::parse(*text, &why);
    // On a parse failure the empty optional falls through to the return below, so callers have one
    // test for all three kinds of failure.
    if (!doc) {
        error = std::string(name) + ": not valid JSON (" + why + ")";
    }
    return doc;
}

// A value as a fault message shows it: scalars as written (long strings cut), containers by kind only,
// so that the message never prints a whole (possibly huge or deeply nested) document.
std::string brief(const json& v) {
    if (v.is_array()) {
        return "an array";
    }
    if (v.is_object()) {
        return "an object";
    }
    constexpr std::size_t kMaxShown = 40;
    std::string text = jsonread::compact(v);
    // A text of 60 bytes comes out as 43: the first 40 and the three dots.
    if (text.size() > kMaxShown) {
        text.resize(kMaxShown);
        text += "...";
    }
    return text;
}

} // namespace

// Created on first use and never deleted, so a reference to its documents stays valid for the life
// of the process, though reload() replaces what they hold. The constructor drops the result of
// loading; callers ask isLoaded().
FileCenter* FileCenter::getInstance() {
    static FileCenter* instance = new FileCenter();
    return instance;
}

FileCenter::FileCenter() {
    reload();
}

bool FileCenter::reload() {
    // Emptied before anything is read, so that a failed reload does not leave the former data
    // standing beside a new error. They are set to arrays rather than null, which keeps the size
    // and bounds tests of the readers meaningful.
    styleData = json::array();
    rotationData = json::array();
    error_.clear();
    std::optional<json> styles = readDocument(kStyleFile, error_);
    if (!styles) {
        return false;
    }
    if (std::string fault = styleFault(*styles); !fault.empty()) {
        error_ = std::string(kStyleFile) + ": " + fault;
        return false;
    }
    std::optional<json> motions = readDocument(kRotationFile, error_);
    if (!motions) {
        return false;
    }
    if (std::string fault = rotationFault(*motions); !fault.empty()) {
        error_ = std::string(kRotationFile) + ": " + fault;
        return false;
    }
    // Reached only when both documents have passed. Moving the patterns earlier would leave them
    // published alone when the motions fail.
    styleData = std::move(*styles);
    rotationData = std::move(*motions);
    return true;
}

// Walks patterns, then groups, then slots, and returns at the first fault, with zero-based
// positions in the message: "pattern 2, group 0" is the first group of the third pattern.
std::string FileCenter::styleFault(const json& styles) {
    if (!styles.is_array() || styles.empty()) {
        return "the root must be a non-empty array of patterns";
    }
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const json& style = styles[i];
        const std::string where = "pattern " + std::to_string(i);
        if (!style.is_array() || style.empty()) {
            return where + " must be a non-empty array of groups";
        }
        // Each group gets a fruit kind of its own when the pattern is laid out, so there can be no
        // more groups than kinds.
        if (style.size() > static_cast<std::size_t>(kMaxGroups)) {
            return where + " has " + std::to_string(style.size()) + " groups, at most " +
                   std::to_string(kMaxGroups) + " are allowed";
        }
        for (std::size_t g = 0; g < style.size(); ++g) {
            const json& group = style[g];
            const std::string at = where + ", group " + std::to_string(g);
            // The bare slot 5 and the array [5] mean the same group of one fruit. Repeated slots
            // are not looked for: [3, 3] passes and yields two fruit on slot 3.
            if (group.is_array()) {
                if (group.empty()) {
                    return at + " is empty";
                }
                for (const json& slot : group) {
                    if (!isSlot(slot)) {
                        return at + ": " + brief(slot) + " is not a slot from 1 to 121";
                    }
                }
            } else if (!isSlot(group)) {
                return at + ": " + brief(group) + " is not a slot from 1 to 121 or an array of slots";
            }
        }
    }
    return {};
}

// Unlike the patterns, an empty array is accepted here: every index is then past the end and the
// dish simply has no motion.
std::string FileCenter::rotationFault(const json& motions) {
    if (!motions.is_array()) {
        return "the root must be an array of motions";
    }
    for (std::size_t i = 0; i < motions.size(); ++i) {
        const json& entry = motions[i];
        const std::string where = "motion " + std::to_string(i);
        if (entry.is_null()) {
            continue; // a motion left out: the dish stays still
        }
        if (!entry.is_object()) {
            return where + " must be an object with \"mode\" and \"frames\"";
        }
        // contains() has to come before the lookup, since reading an absent key of a const object
        // with [] is undefined in this JSON library. The same order is kept for every key below.
        if (!entry.contains("mode") || !entry["mode"].is_number_integer()) {
            return where + ": \"mode\" must be an integer";
        }
        if (!entry.contains("frames") || !entry["frames"].is_array() || entry["frames"].empty()) {
            return where + ": \"frames\" must be a non-empty array";
        }
        const json& frames = entry["frames"];
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const json& frame = frames[k];
            const std::string at = where + ", frame " + std::to_string(k);
            if (!frame.is_object()) {
                return at + " must be an object with \"duration\" and \"rotation\"";
            }
            // A frame of no duration would let the endless motion spin through its whole list
            // without time passing.
            if (!frame.contains("duration") || !frame["duration"].is_number() ||
                !(frame["duration"].get<double>() > 0)) {
                return at + ": \"duration\" must be a number of seconds above zero";
            }
            // Durations may be whole or fractional, but an angle must be written as an integer: 90
            // passes and 90.0 does not, because FruitAction reads it as an int.
            if (!frame.contains("rotation") || !frame["rotation"].is_number_integer()) {
                return at + ": \"rotation\" must be a whole number of degrees";
            }
        }
    }
    return {};
}
