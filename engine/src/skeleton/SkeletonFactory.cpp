/*
 * Parses skeleton and texture atlas files into shared records and builds armature displays from
 * them. A loader appends to skeletons_ or atlases_ as its last step, so a failed load leaves the
 * lists as they were. buildArmatureDisplay searches the skeletons in load order and hands the
 * match, together with the atlas list, to a new display, so a skeleton has to be loaded before a
 * build can find it.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/storage/FileUtils.h"

namespace engine {

bool SkeletonFactory::loadSkeletonData(const std::string& skeFile, const std::string& name) {
    auto text = FileUtils::shared().readText(skeFile);
    if (!text) {
        logError("skeleton: cannot read '" + skeFile + "'");
        return false;
    }
    std::string error;
    auto data = SkeletonData::parse(*text, error);
    if (!data) {
        logError("skeleton: '" + skeFile + "': " + error);
        return false;
    }
    auto loaded = std::make_shared<LoadedSkeleton>();
    // Read before data is moved from below. A name already in use is not replaced: the new record
    // goes behind the old one, which a search reaches first.
    loaded->name = name.empty() ? data->name : name;
    loaded->data = std::move(*data);
    skeletons_.push_back(std::move(loaded));
    return true;
}

bool SkeletonFactory::loadTextureAtlasData(const std::string& texFile, const std::string& name, float scale) {
    std::string path = resolveAssetPath(texFile);
    auto text = path.empty() ? std::nullopt : FileUtils::shared().readText(path);
    if (!text) {
        logError("skeleton: cannot read '" + texFile + "'");
        return false;
    }
    std::string error;
    auto data = TextureAtlasData::parse(*text, error);
    if (!data) {
        logError("skeleton: '" + texFile + "': " + error);
        return false;
    }
    // The image path is relative to the atlas file. No separator is added, so folderOfPath has to
    // supply the slash.
    Texture* texture = TextureCache::shared().addImage(folderOfPath(path) + data->imagePath);
    if (texture == nullptr) {
        logError("skeleton: '" + texFile + "': cannot load its image '" + data->imagePath + "'");
        return false;
    }
    auto loaded = std::make_shared<LoadedAtlas>();
    loaded->name = name;
    loaded->data = std::move(*data);
    loaded->texture = texture;
    // Zero, negative and NaN scales fail the comparison and become 1.
    loaded->scale = scale > 0 ? scale : 1;
    atlases_.push_back(std::move(loaded));
    return true;
}

bool SkeletonFactory::hasArmature(const std::string& armatureName) const {
    for (const auto& s : skeletons_) {
        if (s->data.armature(armatureName) != nullptr) {
            return true;
        }
    }
    return false;
}

ArmatureDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armatureName,
                                                       const std::string& dataName) const {
    for (const auto& s : skeletons_) {
        if (!dataName.empty() && s->name != dataName) {
            continue;
        }
        if (const ArmatureData* armature = s->data.armature(armatureName)) {
            auto* display = new ArmatureDisplay();
            // A failed init ends the search; later skeletons are not tried. The display is not yet
            // autoreleased here, so it is deleted directly.
            if (!display->init(s, armature, atlases_)) {
                delete display;
                return nullptr;
            }
            display->autorelease();
            return display;
        }
    }
    logError("skeleton: no armature named '" + armatureName + "'");
    return nullptr;
}

} // namespace engine
