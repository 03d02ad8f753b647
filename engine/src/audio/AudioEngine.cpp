/*
 * Turns sound names into full paths and hands them to an exchangeable backend that does the
 * loading and playing. The backend pointer is not left null: construction installs a silent one,
 * and setBackend falls back to the same kind when given null. Switching sound off makes playEffect
 * return false before it looks for the file, while preload ignores the switch.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        // Must come before the assignment below, which destroys the old backend.
        backend_->stopAll();
    }
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

std::string AudioEngine::resolve(const std::string& name) {
    // Resolved on every use (a few file checks): the search paths may change between calls.
    return FileUtils::shared().fullPathForFilename(name);
}

bool AudioEngine::preload(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) {
        logWarning("audio: no sound file " + name);
        return false;
    }
    if (!backend_->load(path)) {
        logWarning("audio: cannot load " + path);
        return false;
    }
    return true;
}

bool AudioEngine::playEffect(const std::string& name) {
    if (!enabled_) {
        return false;
    }
    std::string path = resolve(name);
    if (path.empty()) {
        logWarning("audio: no sound file " + name);
        return false;
    }
    return backend_->play(path);
}

void AudioEngine::setEnabled(bool enabled) {
    if (enabled_ && !enabled) {
        backend_->stopAll();
    }
    enabled_ = enabled;
}

} // namespace engine
