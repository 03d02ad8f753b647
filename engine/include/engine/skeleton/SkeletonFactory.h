// Loads skeletal-animation files (NAME_ske.json, NAME_tex.json with its PNG) through the search
// paths and builds armature displays by armature name. Each feature keeps a factory of its own (the
// home overlay's, the splashes', the juice glass'). Missing files and names fail softly: false or
// null, with a message.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ArmatureDisplay;

// An atlas image with its sub-textures; shared by the displays built from it.
struct LoadedAtlas {
    std::string name;
    TextureAtlasData data;
    RefPtr<Texture> texture;
    float scale = 1;
};

struct LoadedSkeleton {
    std::string name;
    SkeletonData data;
};

class SkeletonFactory {
  public:
    // `name` keys the data for buildArmatureDisplay; empty: the file's own "name".
    bool loadSkeletonData(const std::string& skeFile, const std::string& name = "");
    // `scale` multiplies the size at which the atlas' sub-textures are drawn.
    bool loadTextureAtlasData(const std::string& texFile, const std::string& name = "", float scale = 1);

    // A new display of the armature (autoreleased), or null when no loaded data has that armature.
    // `dataName` narrows the search to one loaded skeleton.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName,
                                          const std::string& dataName = "") const;

    bool hasArmature(const std::string& armatureName) const;

  private:
    std::vector<std::shared_ptr<const LoadedSkeleton>> skeletons_;
    std::vector<std::shared_ptr<const LoadedAtlas>> atlases_;
};

} // namespace engine
