// The key-value settings store: typed values (bool, 32- and 64-bit integers, double, string) kept in
// memory and written to one JSON file on flush, durably and atomically, readable by its owner only.
// A damaged file never stops the game: it is set aside under another name and defaults are used.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
  public:
    // Opens <writablePath>/settings.json lazily on first use.
    static SettingsStore& shared();

    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Loads `path`, replacing what is in memory. A missing file gives an empty store (true). An empty,
    // truncated, unreadable or malformed file, or a folder in its place, is renamed to
    // <path>.damaged-<UTC time>, reported through the log, and gives an empty store (false). Temporary
    // files of flushes that an earlier run did not finish are deleted.
    bool open(const std::string& path);
    const std::string& path() const { return path_; }

    // A missing key, or a value stored with another type, gives `def`. The two integer widths read
    // each other when the value fits; a bool is never an integer and an integer never a double.
    bool getBool(const std::string& key, bool def = false) const;
    int32_t getInt(const std::string& key, int32_t def = 0) const;
    int64_t getInt64(const std::string& key, int64_t def = 0) const;
    double getDouble(const std::string& key, double def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int32_t v);
    void setInt64(const std::string& key, int64_t v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);

    bool has(const std::string& key) const;
    void remove(const std::string& key);
    // Writes every value; false (and an error in the log) when the file could not be replaced, in
    // which case the file keeps what the last successful flush wrote.
    bool flush();

  private:
    using Value = std::variant<bool, int32_t, int64_t, double, std::string>;

    void ensureOpen() const;
    bool load(const std::string& path);
    template <class T> void set(const std::string& key, T v);

    mutable std::recursive_mutex mutex_;
    mutable bool opened_ = false;
    std::string path_;
    std::map<std::string, Value> values_;
};

} // namespace engine
