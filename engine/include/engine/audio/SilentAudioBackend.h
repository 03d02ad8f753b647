// The default sound system: plays nothing and records what it was asked, for headless runs and tests.
// It keeps the latest plays only, so a long headless run does not grow with every sound.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
  public:
    static constexpr std::size_t kPlayedKept = 256;

    bool load(const std::string& fullPath) override;
    bool play(const std::string& fullPath) override;
    void stopAll() override { ++stops_; }

    const std::set<std::string>& loaded() const { return loaded_; }
    // The latest plays, oldest first (at most kPlayedKept of them).
    const std::vector<std::string>& played() const { return played_; }
    int stopCount() const { return stops_; }

  private:
    std::set<std::string> loaded_;
    std::vector<std::string> played_;
    int stops_ = 0;
};

} // namespace engine
