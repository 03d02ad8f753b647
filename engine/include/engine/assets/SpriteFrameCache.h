// The process-wide table of sprite frames by name. Loading an atlas (an XML property list beside
// its PNG, see docs/formats/atlas.md) adds every frame it describes.
#pragma once

#include "engine/assets/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();

    // Loads the atlas once (later calls for the same file succeed at once). False, adding nothing,
    // when the plist is missing or malformed, has no "frames" dictionary or its image cannot be
    // loaded. A frame whose rectangle lies outside the image is skipped with a message.
    bool addAtlas(const std::string& plistName);
    // Parses plist text; `folder` resolves the image named in its metadata.
    bool addAtlasFromText(const std::string& plistText, const std::string& folder, const std::string& key);
    void addFrame(const std::string& name, SpriteFrame* frame);

    // Null when no frame has this name.
    SpriteFrame* frame(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frame(name) != nullptr; }
    // The frame names an atlas added, in file order (empty when it was not loaded).
    std::vector<std::string> frameNamesOfAtlas(const std::string& plistName) const;
    bool isAtlasLoaded(const std::string& plistName) const;
    void removeAll();

  private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> atlases_; // key: the plist's full path
};

} // namespace engine
