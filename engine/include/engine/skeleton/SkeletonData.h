// Parsed skeletal-animation files: armatures with bones, slots and animations (NAME_ske.json) and
// the atlas of sub-textures they draw (NAME_tex.json). The format is documented in
// docs/formats/skeleton.md. Parsing never throws; a bad file gives an error text.
#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1; // index into the armature's bones, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string image;
    float x = 0, y = 0;
    float opacity = 1;
};

// Keyframes of one channel; frames are in the file's frame units, sorted ascending.
struct Keyframe {
    float frame = 0;
    float a = 0; // x, angle or opacity
    float b = 0; // y (translate, scale)
};

struct BoneTimeline {
    std::vector<Keyframe> translate, rotate, scale;
};

struct SlotTimeline {
    std::vector<Keyframe> opacity;
};

struct AnimationData {
    std::string name;
    float duration = 0;                // frames
    int playTimes = 1;                 // 0 = loop forever
    std::map<int, BoneTimeline> bones; // by bone index
    std::map<int, SlotTimeline> slots; // by slot index
};

struct ArmatureData {
    std::string name;
    Size size;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;

    const AnimationData* animation(const std::string& name) const;
};

struct SkeletonData {
    std::string name;
    float frameRate = 24;
    std::vector<ArmatureData> armatures;

    const ArmatureData* armature(const std::string& name) const;
    // Parses the text of a NAME_ske.json file; on failure returns nullopt and sets `error`.
    [[nodiscard]] static std::optional<SkeletonData> parse(const std::string& text, std::string& error);
};

struct SubTexture {
    std::string name;
    Rect rect; // pixels from the image's top-left
};

struct TextureAtlasData {
    std::string imagePath;
    Size imageSize;
    std::vector<SubTexture> subTextures;

    const SubTexture* find(const std::string& name) const;
    [[nodiscard]] static std::optional<TextureAtlasData> parse(const std::string& text, std::string& error);
};

// Samples a channel at `frame`: linear between keys, clamped to the first and last key. Returns
// `fallback` when the channel has no keys.
Keyframe sampleKeyframes(const std::vector<Keyframe>& keys, float frame, Keyframe fallback);

// The transform of a bone relative to its parent: translate, then turn (degrees, clockwise), then scale.
AffineTransform boneTransform(float x, float y, float rotation, float scaleX, float scaleY);

} // namespace engine
