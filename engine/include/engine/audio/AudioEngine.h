// The game's sound effects: one-shot playback by file name, resolved through the resource search
// paths, with preloading and a global on/off switch (the player's sound setting). Main thread only.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
  public:
    static AudioEngine& shared();

    AudioEngine(); // starts enabled, on a SilentAudioBackend

    // Replaces the sound system (the host installs its mixer at start-up); null restores silence.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }

    // Resolves and decodes the file ahead of its first playback; false when it is missing or cannot
    // be decoded. Preloading works while disabled.
    bool preload(const std::string& name);
    // Plays the file once. Nothing plays while disabled, or when the file is missing (false).
    bool playEffect(const std::string& name);

    // Disabling also stops what is playing, so the switch silences audio at once.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

  private:
    static std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    bool enabled_ = true;
};

} // namespace engine
