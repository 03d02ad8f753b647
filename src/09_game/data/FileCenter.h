// The game's two data files, parsed once: the fruit patterns ("game_style.json") and the dish motions
// ("game_rotation.json"). Both are resources of the application: when one is missing, unreadable, not
// JSON or not in the expected shape, the documents stay empty and loadError() says which file and why,
// so that start-up can show it and stop instead of playing with no data.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class FileCenter {
  public:
    static constexpr const char* kStyleFile = "game_style.json";
    static constexpr const char* kRotationFile = "game_rotation.json";
    static constexpr int kMaxGroups = 8;

    // The first call loads both files through the engine's resource search paths. Main thread only.
    static FileCenter* getInstance();

    // An array of patterns; each an array of at most 8 groups; each group an array of slots 1 to 121
    // or one bare slot. Empty when loading failed.
    nlohmann::json styleData = nlohmann::json::array();
    // An array of motions {"mode": int, "frames": [{"duration": seconds > 0, "rotation": degrees}]}
    // (null for a motion left out). Empty when loading failed.
    nlohmann::json rotationData = nlohmann::json::array();

    bool isLoaded() const { return error_.empty(); }
    // One line naming the file and the fault; empty when both files loaded.
    const std::string& loadError() const { return error_; }

    // Reads both files again through the search paths (for tests and for a retry after the resource
    // folders changed). Returns isLoaded().
    bool reload();

    // The shape checks the loader applies, for documents that come from elsewhere. Each returns an
    // empty string when the document is well formed, otherwise the first fault found.
    static std::string styleFault(const nlohmann::json& styles);
    static std::string rotationFault(const nlohmann::json& motions);

  private:
    FileCenter();
    std::string error_;
};
