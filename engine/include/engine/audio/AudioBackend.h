// What the audio facade needs from a sound system: decode a file ahead of time, play it once, and
// stop everything. The desktop host implements it on its mixer; the engine itself plays nothing.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Decodes and keeps the sound at `fullPath`; false when it cannot be loaded.
    virtual bool load(const std::string& fullPath) = 0;
    // Starts one playback of the sound (loading it first when needed); false when it cannot play.
    virtual bool play(const std::string& fullPath) = 0;
    // Stops every sound now playing.
    virtual void stopAll() = 0;
};

} // namespace engine
