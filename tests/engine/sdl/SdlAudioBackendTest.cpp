// The mixer backend on SDL's dummy audio driver (no sound card needed), and its silence when no
// device opens.
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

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

} // namespace
