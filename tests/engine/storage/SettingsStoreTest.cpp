#include "engine/storage/SettingsStore.h"

#include "StorageFixture.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace {

using engine::FileUtils;
using engine::SettingsStore;

class SettingsStoreTest : public StorageTest {
  protected:
    std::string path() const { return file("settings.json"); }
    // A second store reading the file, as the next launch would.
    void reopen(SettingsStore& s) const { ASSERT_TRUE(s.open(path())); }
    std::vector<std::string> damaged() const {
        std::vector<std::string> out;
        for (const auto& name : entries()) {
            if (name.rfind("settings.json.damaged-", 0) == 0) {
                out.push_back(name);
            }
        }
        return out;
    }
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaults) {
    SettingsStore s;
    EXPECT_TRUE(s.open(path()));
    EXPECT_FALSE(s.has("User.coins"));
    EXPECT_EQ(s.getInt("User.coins", 7), 7);
    EXPECT_EQ(s.getString("User.name", "guest"), "guest");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, EveryTypeRoundTripsExactlyThroughTheFile) {
    const int64_t big = std::numeric_limits<int64_t>::max() - 1; // not representable as a double
    const std::string notUtf8("\xff\xfe\x00z", 4);
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path()));
        s.setBool("b", true);
        s.setBool("f", false);
        s.setInt("i", std::numeric_limits<int32_t>::min());
        s.setInt64("l", big);
        s.setInt64("neg", -1);
        s.setDouble("d", 0.1);
        s.setDouble("whole", 3.0);
        s.setDouble("inf", -std::numeric_limits<double>::infinity());
        s.setString("s", "Ünïcode \"quoted\"\n");
        s.setString("raw", notUtf8);
        s.setString("empty", "");
        ASSERT_TRUE(s.flush());
    }
    SettingsStore s;
    reopen(s);
    EXPECT_TRUE(s.getBool("b"));
    EXPECT_FALSE(s.getBool("f", true));
    EXPECT_EQ(s.getInt("i"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.getInt64("l"), big);
    EXPECT_EQ(s.getInt64("neg"), -1);
    EXPECT_EQ(s.getDouble("d"), 0.1);
    EXPECT_EQ(s.getDouble("whole", 9), 3.0);
    EXPECT_EQ(s.getDouble("inf"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.getString("s"), "Ünïcode \"quoted\"\n");
    EXPECT_EQ(s.getString("raw"), notUtf8);
    EXPECT_TRUE(s.has("empty"));
    EXPECT_EQ(s.getString("empty", "default"), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, ValueOfAnotherTypeGivesTheDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path()));
    s.setBool("flag", true);
    s.setInt("count", 5);
    s.setInt64("wide", int64_t{1} << 40);
    s.setDouble("ratio", 2.0);
    s.setString("text", "12");
    EXPECT_EQ(s.getInt("flag", -1), -1); // a bool is not an integer
    EXPECT_EQ(s.getDouble("count", -1), -1);
    EXPECT_FALSE(s.getBool("count"));
    EXPECT_EQ(s.getInt("text", -1), -1);
    EXPECT_EQ(s.getString("count", "d"), "d");
    EXPECT_EQ(s.getInt("ratio", -1), -1);
    // The integer widths read each other while the value fits.
    EXPECT_EQ(s.getInt64("count"), 5);
    EXPECT_EQ(s.getInt("wide", -1), -1);
    s.setInt64("small", 42);
    EXPECT_EQ(s.getInt("small"), 42);
}

TEST_F(SettingsStoreTest, SetOverwritesAndRemoveForgets) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path()));
    s.setInt("k", 1);
    s.setString("k", "now a string");
    EXPECT_EQ(s.getInt("k", -1), -1);
    EXPECT_EQ(s.getString("k"), "now a string");
    s.remove("k");
    s.remove("never-set");
    EXPECT_FALSE(s.has("k"));
    ASSERT_TRUE(s.flush());
    SettingsStore again;
    reopen(again);
    EXPECT_FALSE(again.has("k"));
}

TEST_F(SettingsStoreTest, UnflushedChangesAreNotOnDisk) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path()));
    s.setInt("User.coins", 10);
    ASSERT_TRUE(s.flush());
    s.setInt("User.coins", 20);
    SettingsStore next;
    reopen(next);
    EXPECT_EQ(next.getInt("User.coins"), 10);
}

TEST_F(SettingsStoreTest, FileIsOwnerOnly) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path()));
    s.setString("User.idToken", "secret");
    ASSERT_TRUE(s.flush());
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, LastFlushedValueSurvivesAFlushThatDiesBeforeItsRename) {
    using Step = FileUtils::WriteStep;
    for (Step failing : {Step::Write, Step::Sync, Step::Rename}) {
        SettingsStore s;
        ASSERT_TRUE(s.open(path()));
        s.setInt64("User.diamonds", 100);
        ASSERT_TRUE(s.flush());
        s.setInt64("User.diamonds", 250);
        FileUtils::setWriteFaultForTesting(
            [failing](Step step, const std::string&) { return step == failing; });
        errors.clear();
        EXPECT_FALSE(s.flush());
        EXPECT_FALSE(errors.empty()); // the failure is reported
        FileUtils::setWriteFaultForTesting({});
        EXPECT_EQ(s.getInt64("User.diamonds"), 250); // memory keeps the newer value

        SettingsStore next;
        reopen(next);
        EXPECT_EQ(next.getInt64("User.diamonds"), 100);
        EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"}); // no temporary left behind
        // A later flush that works writes the newer value.
        EXPECT_TRUE(s.flush());
        SettingsStore last;
        reopen(last);
        EXPECT_EQ(last.getInt64("User.diamonds"), 250);
        std::filesystem::remove(path());
    }
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndGivesDefaults) {
    // A valid file to cut short, plus other kinds of damage.
    std::string valid;
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path()));
        s.setInt("User.coins", 99);
        s.setString("User.name", "Ann");
        ASSERT_TRUE(s.flush());
        valid = read(path());
    }
    const std::string cases[] = {
        "",                                                            // empty
        valid.substr(0, valid.size() / 2),                             // truncated mid-write
        std::string("\x00\x00\x00\x00", 4),                            // zero-filled block after a crash
        "[1, 2, 3]",                                                   // JSON, but not a settings file
        "{\"format\": 1, \"values\": {\"k\": 5}}",                     // untagged value
        "{\"format\": 1, \"values\": {\"k\": {\"int\": 3000000000}}}", // int out of range
        "{\"format\": 1, \"values\": {\"k\": {\"bool\": 1}}}",         // tag and value disagree
        "{\"format\": 2, \"values\": {}}",                             // unknown format
    };
    for (const auto& content : cases) {
        write("settings.json", content);
        errors.clear();
        SettingsStore s;
        EXPECT_FALSE(s.open(path())) << content;
        EXPECT_FALSE(s.has("User.coins"));
        EXPECT_EQ(s.getInt("User.coins", 1), 1);
        EXPECT_FALSE(errors.empty()) << content;
        auto aside = damaged();
        ASSERT_EQ(aside.size(), 1u) << content;
        EXPECT_EQ(read(file(aside[0])), content); // kept as it was for inspection
        EXPECT_FALSE(std::filesystem::exists(path()));
        // The store works normally afterwards.
        s.setInt("User.coins", 5);
        EXPECT_TRUE(s.flush());
        SettingsStore next;
        reopen(next);
        EXPECT_EQ(next.getInt("User.coins"), 5);
        std::filesystem::remove(file(aside[0]));
        std::filesystem::remove(path());
    }
}

// A folder where the file belongs made reading it throw out of open(); it is set aside like a damaged
// file and the store works with defaults.
TEST_F(SettingsStoreTest, FolderInPlaceOfTheFileIsSetAsideWithDefaults) {
    std::filesystem::create_directories(path() + "/inner");
    SettingsStore s;
    EXPECT_FALSE(s.open(path()));
    EXPECT_EQ(s.getInt("User.coins", 3), 3);
    EXPECT_FALSE(errors.empty());
    const auto aside = damaged();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file(aside[0]) + "/inner")); // kept as it was
    s.setInt("User.coins", 8);
    ASSERT_TRUE(s.flush());
    SettingsStore next;
    reopen(next);
    EXPECT_EQ(next.getInt("User.coins"), 8);
}

// Each flush killed between creating its temporary and renaming it leaves one behind; the next open
// removes them, and only them.
TEST_F(SettingsStoreTest, OpenRemovesTemporariesOfKilledFlushes) {
    write(".settings.json.tmp-a1B2c3", "{\"format\": 1, \"val");
    write(".settings.json.tmp-ZZZZZZ", "");
    write(".settings.json.tmp-toolongname", "not one of ours");
    write(".other.json.tmp-a1B2c3", "another file's");
    write("settings.json", R"({"format": 1, "values": {"User.coins": {"int": 4}}})");
    SettingsStore s;
    EXPECT_TRUE(s.open(path()));
    EXPECT_EQ(s.getInt("User.coins"), 4);
    EXPECT_EQ(entries(), (std::vector<std::string>{".other.json.tmp-a1B2c3", ".settings.json.tmp-toolongname",
                                                   "settings.json"}));
}

TEST_F(SettingsStoreTest, TwoDamagedFilesInTheSameSecondKeepSeparateNames) {
    for (int i = 0; i < 2; ++i) {
        write("settings.json", "{broken " + std::to_string(i));
        SettingsStore s;
        EXPECT_FALSE(s.open(path()));
    }
    EXPECT_EQ(damaged().size(), 2u);
}

TEST_F(SettingsStoreTest, FileHoldsOneTaggedValuePerKey) {
    // Other tools (and people) read this file; its layout is part of the store's contract.
    SettingsStore s;
    ASSERT_TRUE(s.open(path()));
    s.setBool("User.mute", true);
    s.setInt64("User.expirationTime", 1734567890123);
    ASSERT_TRUE(s.flush());
    auto doc = nlohmann::json::parse(read(path()));
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["values"]["User.mute"], (nlohmann::json{{"bool", true}}));
    EXPECT_EQ(doc["values"]["User.expirationTime"]["int64"].get<int64_t>(), 1734567890123);
}

TEST_F(SettingsStoreTest, SharedStoreOpensTheWritableDirectoryFileLazily) {
    // Only the shared instance's binding is checked here; other tests use their own stores.
    FileUtils::shared().setWritablePath(file("data"));
    SettingsStore& shared = SettingsStore::shared();
    shared.setString("probe", "1");
    EXPECT_EQ(shared.path(), file("data/settings.json"));
    EXPECT_TRUE(shared.flush());
    EXPECT_TRUE(std::filesystem::exists(file("data/settings.json")));
}

} // namespace
