// The mixer backend on SDL's dummy audio driver (no sound card needed), and its silence when no
// device opens.
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

const std::string kAudio = std::string(SLICE_SOURCE_DIR) + "/resources/audio/";

TEST(SdlAudioBackend, LoadsOnceAndPlaysMp3EffectsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.load(kAudio + "coin.mp3"));
    EXPECT_TRUE(audio.load(kAudio + "coin.mp3"));
    EXPECT_EQ(audio.loadedCount(), 1u);
    EXPECT_TRUE(audio.play(kAudio + "throw.mp3")); // loads on first play
    EXPECT_EQ(audio.loadedCount(), 2u);
    audio.stopAll();

    EXPECT_FALSE(audio.load(kAudio + "no_such_sound.mp3"));
    EXPECT_FALSE(audio.play(std::string(SLICE_SOURCE_DIR) + "/resources/res/game_style.json"));
    EXPECT_EQ(audio.loadedCount(), 2u);
}

TEST(SdlAudioBackend, StaysSilentWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::SdlAudioBackend audio;
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.load(kAudio + "coin.mp3"));
    EXPECT_FALSE(audio.play(kAudio + "coin.mp3"));
    audio.stopAll();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioBackend, TheSoundLibraryPrintsNothingOfItsOwnWhenNoCardOpens) {
    // On a machine without a sound card ALSA's library writes its failed lookups to standard error
    // unless told otherwise; the backend's own warning goes through the log, not this stream.
    const std::string captured = ::testing::TempDir() + "audio_stderr.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    std::FILE* sink = std::fopen(captured.c_str(), "w");
    ASSERT_NE(sink, nullptr);
    dup2(fileno(sink), 2);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "slice_no_such_card", 1);
    { engine::SdlAudioBackend audio; }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(captured);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

} // namespace
