/*
 * Plays nothing but reports success, recording the loaded paths and the latest kPlayedKept played
 * ones, oldest dropped first.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

bool SilentAudioBackend::load(const std::string& fullPath) {
    loaded_.insert(fullPath);
    return true;
}

bool SilentAudioBackend::play(const std::string& fullPath) {
    if (played_.size() == kPlayedKept) {
        played_.erase(played_.begin());
    }
    played_.push_back(fullPath);
    return true;
}

} // namespace engine
