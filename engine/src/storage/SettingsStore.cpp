/*
 * Holds typed settings in memory and saves them as one tagged JSON document. The accessors lock
 * mutex_ and call ensureOpen, which on first use loads settings.json from the writable directory
 * unless open has already chosen a path. A load replaces the whole map; a file that cannot be
 * decoded is renamed out of the way and the map stays empty, so getters return their defaults.
 * Setters and remove change memory alone, and flush writes the complete map back through an atomic
 * file replacement.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace fs = std::filesystem;
using nlohmann::json;

// File layout: {"format": 1, "values": {"<key>": {"<type>": <value>}, ...}} with the types
// "bool", "int", "int64", "double" and "string". The tag keeps a bool from reading as an integer and
// an int64 exact. Doubles that JSON cannot hold (NaN, infinities) are stored as the strings "nan",
// "inf" and "-inf"; strings that are not UTF-8 are stored under "bytes" as Base64 so they round-trip.

namespace engine {
namespace {

constexpr int kFormat = 1;

// UTC time as 16 characters, which fits buf, and without colons or slashes, so it can be part of a
// file name.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames a file that cannot be loaded so that it is kept for inspection and not overwritten.
void setAside(const std::string& path, const std::string& why) {
    std::string base = path + ".damaged-" + timestamp();
    std::string target = base;
    std::error_code ec;
    // rename replaces an existing file silently, so two damaged files within one second need
    // different names: "-1", "-2" and so on are tried up to "-999".
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
    }
    // If the rename fails, the file stays at its path and loading still goes on with defaults.
    if (std::rename(path.c_str(), target.c_str()) == 0) {
        logError("settings: " + path + " " + why + "; set aside as " + target + ", using defaults");
    } else {
        logError("settings: " + path + " " + why + "; could not set it aside (" + std::strerror(errno) +
                 "), using defaults");
    }
}

// dump() throws on invalid UTF-8 under its default error handler, so a trial dump serves as the
// check. flush uses it to choose between the "string" and "bytes" tags.
bool isUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

json encodeDouble(double v) {
    if (std::isnan(v)) {
        return "nan";
    }
    if (std::isinf(v)) {
        return v > 0 ? "inf" : "-inf";
    }
    return v;
}

// Accepts what encodeDouble produces. Whole doubles are written with a fraction, 3 as 3.0, so an
// integer under "double" is rejected as malformed.
std::optional<double> decodeDouble(const json& j) {
    if (j.is_number_float()) {
        return j.get<double>();
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (s == "inf") {
            return std::numeric_limits<double>::infinity();
        }
        if (s == "-inf") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    return std::nullopt;
}

// One tagged entry; nullopt when it is not one of the forms flush writes.
template <class Value> std::optional<Value> decodeEntry(const json& entry) {
    // Exactly one member is required, so the tag is unambiguous.
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    auto first = entry.begin();
    const std::string& tag = first.key();
    const json& v = first.value();
    if (tag == "bool" && v.is_boolean()) {
        return Value{v.get<bool>()};
    }
    if (tag == "int" && v.is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // form has its own range check. 2147483648 is refused here, while -5 takes the signed
        // branch below.
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                return std::nullopt;
            }
            return Value{static_cast<int32_t>(v.get<uint64_t>())};
        }
        int64_t n = v.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return Value{static_cast<int32_t>(n)};
    }
    if (tag == "int64" && v.is_number_integer()) {
        // Values above the int64_t maximum would turn negative in the conversion, so they are
        // refused first. Signed values fit already.
        if (v.is_number_unsigned() &&
            v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return Value{v.get<int64_t>()};
    }
    if (tag == "double") {
        if (auto d = decodeDouble(v)) {
            return Value{*d};
        }
        return std::nullopt;
    }
    if (tag == "string" && v.is_string()) {
        return Value{v.get<std::string>()};
    }
    if (tag == "bytes" && v.is_string()) {
        // The decoded bytes become an ordinary string value, so getString does not show which tag
        // was used. Text that does not decode falls through to nullopt.
        if (auto bytes = base64::decode(v.get_ref<const std::string&>())) {
            return Value{std::string(bytes->begin(), bytes->end())};
        }
    }
    return std::nullopt;
}

} // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

// The caller holds mutex_. This calls load and not open, which would lock the mutex again. The
// result is ignored because a failed load still leaves a usable, empty store.
void SettingsStore::ensureOpen() const {
    if (!opened_) {
        // Lazily bound to the writable directory; the load itself changes only the values.
        const_cast<SettingsStore*>(this)->load(FileUtils::shared().writablePath() + "settings.json");
    }
}

bool SettingsStore::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    return load(path);
}

// The caller holds mutex_. Returns false when an existing file could not be used. opened_ and
// path_ are set before anything can fail, so a failed load is not repeated by ensureOpen and flush
// knows where to write. Changes not yet flushed are dropped with the old map.
bool SettingsStore::load(const std::string& path) {
    opened_ = true;
    path_ = path;
    values_.clear();

    // Flushes of an earlier run that was killed before its rename leave their temporaries beside the
    // file; nothing of this process is writing it yet.
    FileUtils::removeStaleTemporaries(path);
    std::error_code ec;
    // No file yet is the normal first start: an empty map and success.
    if (!fs::exists(path, ec)) {
        return true;
    }
    if (!fs::is_regular_file(path, ec)) {
        // A folder (or a device) in the file's place: reading it would throw.
        setAside(path, "is not a regular file");
        return false;
    }
    const std::optional<std::string> read = FileUtils::readTextAt(path);
    if (!read) {
        setAside(path, "cannot be read");
        return false;
    }
    const std::string& text = *read;
    if (text.empty()) {
        setAside(path, "is empty");
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        setAside(path, "is not valid JSON (truncated or damaged)");
        return false;
    }
    // When the top level is not an object, both iterators equal doc.end(), so the condition below
    // rejects that case before dereferencing either.
    auto format = doc.is_object() ? doc.find("format") : doc.end();
    auto values = doc.is_object() ? doc.find("values") : doc.end();
    if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat ||
        values == doc.end() || !values->is_object()) {
        setAside(path, "is not a settings file of a known format");
        return false;
    }
    // Entries collect in a separate map that replaces values_ once the last one has decoded. One
    // malformed entry therefore rejects the whole file and leaves no half-loaded settings.
    std::map<std::string, Value> loaded;
    for (const auto& [key, entry] : values->items()) {
        auto value = decodeEntry<Value>(entry);
        if (!value) {
            setAside(path, "has a malformed value under \"" + key + "\"");
            return false;
        }
        loaded.emplace(key, std::move(*value));
    }
    values_ = std::move(loaded);
    return true;
}

// T selects the stored alternative, and an existing entry is replaced along with its type: setBool
// on a key that held an integer leaves a bool there.
template <class T> void SettingsStore::set(const std::string& key, T v) {
    std::lock_guard lock(mutex_);
    ensureOpen();
    values_.insert_or_assign(key, Value{std::move(v)});
}

bool SettingsStore::getBool(const std::string& key, bool def) const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    auto it = values_.find(key);
    if (it != values_.end()) {
        // A value stored under another type is not converted; the default is returned.
        if (const bool* b = std::get_if<bool>(&it->second)) {
            return *b;
        }
    }
    return def;
}

// Also accepts a stored int64 that fits: 5 is returned as 5, while 3000000000 gives def because
// narrowing would change it.
int32_t SettingsStore::getInt(const std::string& key, int32_t def) const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    if (const int32_t* n = std::get_if<int32_t>(&it->second)) {
        return *n;
    }
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) {
        if (*n >= std::numeric_limits<int32_t>::min() && *n <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(*n);
        }
    }
    return def;
}

int64_t SettingsStore::getInt64(const std::string& key, int64_t def) const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) {
        return *n;
    }
    // A stored int32 widens without loss, so no range check is needed here.
    if (const int32_t* n = std::get_if<int32_t>(&it->second)) {
        return *n;
    }
    return def;
}

// Integers are not converted: after setInt(key, 2), getDouble(key, 0.5) returns 0.5.
double SettingsStore::getDouble(const std::string& key, double def) const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const double* d = std::get_if<double>(&it->second)) {
            return *d;
        }
    }
    return def;
}

// Returns a copy, since a reference into values_ could be invalidated by another thread once the
// lock is released.
std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* s = std::get_if<std::string>(&it->second)) {
            return *s;
        }
    }
    return def;
}

void SettingsStore::setBool(const std::string& key, bool v) {
    set(key, v);
}
void SettingsStore::setInt(const std::string& key, int32_t v) {
    set(key, v);
}
void SettingsStore::setInt64(const std::string& key, int64_t v) {
    set(key, v);
}
void SettingsStore::setDouble(const std::string& key, double v) {
    set(key, v);
}
void SettingsStore::setString(const std::string& key, const std::string& v) {
    set(key, v);
}

// Looks at the key and not the type, so a getter for a different type may still return its default
// when this is true.
bool SettingsStore::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    return values_.count(key) != 0;
}

// An absent key is ignored. The file keeps the entry until the next flush.
void SettingsStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureOpen();
    values_.erase(key);
}

// Writes the full map even when nothing has changed. mutex_ stays locked through the disk write
// and its syncs, so other threads using settings wait until it is done.
bool SettingsStore::flush() {
    std::lock_guard lock(mutex_);
    ensureOpen();
    json values = json::object();
    for (const auto& [key, value] : values_) {
        json entry = std::visit(
            [](const auto& v) -> json {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    // The JSON library reads a braced list of pairs that start with a string as an
                    // object, so this yields {"bool": true}, and an int of 7 yields {"int": 7}.
                    return {{"bool", v}};
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    return {{"int", v}};
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    return {{"int64", v}};
                } else if constexpr (std::is_same_v<T, double>) {
                    return {{"double", encodeDouble(v)}};
                } else if (isUtf8(v)) {
                    return {{"string", v}};
                } else {
                    return {{"bytes", base64::encode(v)}};
                }
            },
            value);
        if (!isUtf8(key)) {
            logWarning("settings: key is not UTF-8 and is written with replacement characters");
        }
        values[key] = std::move(entry);
    }
    json doc = {{"format", kFormat}, {"values", std::move(values)}};
    // Replacement keeps a key that is not UTF-8 from throwing; the values were made safe above.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
    fs::path parent = fs::path(path_).parent_path();
    // A bare file name has no parent and is written to the current directory. The result of
    // createDirectory is not checked, because a missing folder makes the write below fail and be
    // reported.
    if (!parent.empty()) {
        FileUtils::shared().createDirectory(parent.string());
    }
    if (!FileUtils::shared().writeBytesAtomically(path_, text.data(), text.size())) {
        logError("settings: flush of " + path_ + " failed; the file keeps its previous content");
        return false;
    }
    return true;
}

} // namespace engine
