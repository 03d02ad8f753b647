/*
 * Checks how AudioEngine turns bare file names into calls on its backend, without any sound
 * device. Names go through the FileUtils search paths to full paths, which the engine hands to a
 * backend that records loads, plays and stops; the tests then compare those records with the
 * expected paths. The fixture gives each test a new engine and a temporary folder of dummy files.
 * The root, search paths and log sink are shared by the process, so SetUp saves them and TearDown
 * puts them back.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::AudioEngine;
using engine::FileUtils;
using engine::SilentAudioBackend;

// A backend that cannot decode one file.
struct PickyBackend : SilentAudioBackend {
    // Refuses before reaching the base class, so the refused path is not entered in loaded().
    bool load(const std::string& path) override {
        return path.ends_with("broken.mp3") ? false : SilentAudioBackend::load(path);
    }
};

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "slice-audio-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer ending in a zero
        // byte; a string's const c_str() would not do.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(::mkdtemp(buf.data()), nullptr);
        dir = buf.data();
        // broken.mp3 does exist, so its failure comes from the backend and not from the lookup.
        // coin.mp3 sits in two folders to show which search path wins.
        for (const char* name : {"audio/throw.mp3", "audio/broken.mp3", "res/coin.mp3", "audio/coin.mp3"}) {
            std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
            std::ofstream(dir + "/" + name) << "sound";
        }
        auto& files = FileUtils::shared();
        savedRoot = files.resourceRoot();
        savedPaths = files.searchPaths();
        files.setResourceRoot(dir);
        // Order matters: "res" before "audio" makes coin.mp3 resolve to res/coin.mp3.
        files.setSearchPaths({"texture", "res", "audio"});
        auto owned = std::make_unique<PickyBackend>();
        // Taken before the move, after which owned is null. The engine owns the backend, so this
        // pointer holds only while the engine keeps it; a test that sets another backend must not
        // use it again.
        backend = owned.get();
        audio.setBackend(std::move(owned));
        // Discards messages, since several tests ask for missing or broken files on purpose.
        previousSink = engine::setLogSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        engine::setLogSink(previousSink);
        FileUtils::shared().setResourceRoot(savedRoot);
        FileUtils::shared().setSearchPaths(savedPaths);
        std::filesystem::remove_all(dir);
    }
    std::string path(const std::string& rel) const { return dir + "/" + rel; }

    // A separate engine rather than AudioEngine::shared(), so muting in one test cannot reach
    // another.
    AudioEngine audio;
    PickyBackend* backend = nullptr;
    std::string dir, savedRoot;
    std::vector<std::string> savedPaths;
    engine::LogSink previousSink;
};

TEST_F(AudioEngineTest, PreloadResolvesNamesThroughTheSearchPaths) {
    EXPECT_TRUE(audio.preload("throw.mp3"));
    EXPECT_TRUE(audio.preload("coin.mp3")); // "res" comes before "audio"
    EXPECT_FALSE(audio.preload("missing.mp3"));
    EXPECT_FALSE(audio.preload("broken.mp3"));
    // Exactly the two successes: neither the missing file nor the refused one may be recorded.
    EXPECT_EQ(backend->loaded(), (std::set<std::string>{path("audio/throw.mp3"), path("res/coin.mp3")}));
    EXPECT_TRUE(backend->played().empty()); // preloading plays nothing
}

TEST_F(AudioEngineTest, PlaysOneShotEffectsByFileName) {
    // Nothing was preloaded, so playing must work without it. The repeat is recorded a second
    // time, not merged with the first.
    EXPECT_TRUE(audio.playEffect("throw.mp3"));
    EXPECT_TRUE(audio.playEffect("throw.mp3"));
    EXPECT_FALSE(audio.playEffect("splatter_9.mp3")); // a missing sound plays nothing
    EXPECT_EQ(backend->played(),
              (std::vector<std::string>{path("audio/throw.mp3"), path("audio/throw.mp3")}));
}

TEST_F(AudioEngineTest, DisabledEnginePlaysNothingAndSilencesAtOnce) {
    EXPECT_TRUE(audio.isEnabled());
    audio.setEnabled(false);
    EXPECT_FALSE(audio.isEnabled());
    EXPECT_EQ(backend->stopCount(), 1); // what was playing stops now
    EXPECT_FALSE(audio.playEffect("throw.mp3"));
    EXPECT_TRUE(backend->played().empty());
    EXPECT_TRUE(audio.preload("throw.mp3")); // loading still works while muted
    // Muting an engine that is already muted must not stop the backend a second time.
    audio.setEnabled(false);
    EXPECT_EQ(backend->stopCount(), 1);
    audio.setEnabled(true);
    EXPECT_TRUE(audio.playEffect("throw.mp3"));
    // Only the play after unmuting counts; the request made while muted is dropped, not kept for
    // later.
    EXPECT_EQ(backend->played().size(), 1u);
}

TEST_F(AudioEngineTest, TheSilentRecordKeepsOnlyTheLatestPlays) {
    // A long headless run plays thousands of sounds; the record must not grow with them.
    for (std::size_t i = 0; i < SilentAudioBackend::kPlayedKept + 10; ++i) {
        ASSERT_TRUE(audio.playEffect("throw.mp3"));
    }
    ASSERT_TRUE(audio.playEffect("coin.mp3"));
    ASSERT_EQ(backend->played().size(), SilentAudioBackend::kPlayedKept);
    EXPECT_EQ(backend->played().back(), path("res/coin.mp3"));
    EXPECT_EQ(backend->played().front(), path("audio/throw.mp3"));
}

TEST_F(AudioEngineTest, ChangedSearchPathsApplyToLaterPlaybacks) {
    EXPECT_TRUE(audio.playEffect("coin.mp3"));
    // coin.mp3 has already been played from "res", so this would fail if the engine remembered the
    // path found for a name.
    FileUtils::shared().setSearchPaths({"audio"});
    EXPECT_TRUE(audio.playEffect("coin.mp3"));
    EXPECT_EQ(backend->played(), (std::vector<std::string>{path("res/coin.mp3"), path("audio/coin.mp3")}));
}

// Looks at the shared engine's starting state, so it stands outside the fixture and relies on no
// earlier test having muted that engine or changed its backend.
TEST(AudioEngineShared, StartsEnabledAndSilent) {
    auto& audio = AudioEngine::shared();
    EXPECT_TRUE(audio.isEnabled());
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.backend()), nullptr);
    audio.setBackend(nullptr); // null restores silence rather than leaving no backend
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.backend()), nullptr);
}

} // namespace
