// The sound system of the desktop host: SDL2_mixer plays the game's effects (mp3 one-shots) on free
// mixer channels. When no audio device opens the backend stays silent: loads and plays report
// failure and nothing else changes, so the game runs the same without sound.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the default audio device (initialising SDL's audio subsystem when needed). Unless
    // `driverMessages` is set, the sound library's own messages to standard error (ALSA prints some ten
    // lines on a machine without a sound card) are silenced; the backend still logs one warning.
    explicit SdlAudioBackend(bool driverMessages = false);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool load(const std::string& fullPath) override;
    bool play(const std::string& fullPath) override;
    void stopAll() override;

    // Whether a device opened; false means every call is silent.
    bool isOpen() const { return open_; }
    std::size_t loadedCount() const { return chunks_.size(); }
    // Channels mixed at once; a one-shot that finds all busy is dropped (play returns false).
    static constexpr int kChannels = 16;

  private:
    Mix_Chunk* chunkFor(const std::string& fullPath);

    std::map<std::string, Mix_Chunk*> chunks_;
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
};

} // namespace engine
