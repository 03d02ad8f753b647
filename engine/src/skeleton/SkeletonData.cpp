/*
 * Reads skeleton and texture atlas descriptions from JSON and samples the resulting keyframes.
 * Both parse functions return nothing and set error when the document is unusable, while missing
 * or mistyped numbers fall back to defaults. parseArmature reads bones, then slots, then
 * animations, because each part refers to the earlier ones by name and those names are turned into
 * indices on the way. ArmatureDisplay relies on the order and ranges established here, and calls
 * sampleKeyframes and boneTransform to build each pose.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// Gives the fallback when the member is missing, is not a number or is not finite. find on a JSON
// value that is not an object also finds nothing, so such a value yields the fallback too.
float number(const Json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return fallback;
    }
    double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

// A missing member and one of another type both come back as an empty string, which callers treat
// as "not given".
std::string text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer leads into the document and is valid only while that document lives.
const Json* array(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Reads keyframes whose values sit under the given member names (b may be null).
std::vector<Keyframe> keyframes(const Json& channel, const char* a, const char* b, float defA, float defB) {
    std::vector<Keyframe> keys;
    if (!channel.is_array()) {
        return keys;
    }
    for (const auto& k : channel) {
        if (!k.is_object()) {
            continue;
        }
        // A channel with a single value passes null for b and gets 0 as its second value.
        keys.push_back({number(k, "frame", 0), number(k, a, defA), b ? number(k, b, defB) : 0});
    }
    // sampleKeyframes searches by frame and needs this order. The sort is stable so that two keys
    // on one frame keep their order in the document, which makes a jump: the value runs up to the
    // first and continues from the second.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& l, const Keyframe& r) { return l.frame < r.frame; });
    return keys;
}

// Returns the first match, so with duplicate names the later items cannot be reached by name. -1
// means not found.
template <class T> int indexByName(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer refers to an element of the vector and becomes invalid when the vector is changed or
// destroyed.
template <class T> const T* findByName(const std::vector<T>& items, const std::string& name) {
    int i = indexByName(items, name);
    return i < 0 ? nullptr : &items[static_cast<std::size_t>(i)];
}

// Parses a document that must be a JSON object.
std::optional<Json> parseObject(const std::string& source, std::string& error) {
    // The false argument turns exceptions off; bad syntax then gives a discarded value, which is
    // tested next.
    Json doc = Json::parse(source, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

bool parseArmature(const Json& a, ArmatureData& out, std::string& error) {
    out.name = text(a, "name");
    if (out.name.empty()) {
        error = "an armature has no name";
        return false;
    }
    if (const Json* size = array(a, "size");
        size && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
        out.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    }
    if (const Json* bones = array(a, "bones")) {
        for (const auto& b : *bones) {
            BoneData bone;
            bone.name = text(b, "name");
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                // Only the bones read so far are searched, so a parent's index is always lower
                // than its child's. This rules out cycles and lets ArmatureDisplay::slotTransforms
                // compute all bones in one pass.
                bone.parent = indexByName(out.bones, parent);
                if (bone.parent < 0) {
                    error = "bone '" + bone.name + "' names parent '" + parent + "' before it is defined";
                    return false;
                }
            }
            bone.x = number(b, "x", 0);
            bone.y = number(b, "y", 0);
            bone.rotation = number(b, "rotation", 0);
            // Scales default to 1 and offsets to 0, so a bone that gives only its name sits
            // unchanged on its parent.
            bone.scaleX = number(b, "scaleX", 1);
            bone.scaleY = number(b, "scaleY", 1);
            out.bones.push_back(std::move(bone));
        }
    }
    if (out.bones.empty()) {
        // Makes sure that bone 0 exists before the slots are read, since a slot that names no bone
        // is attached to index 0.
        out.bones.push_back({"root", -1});
    }
    if (const Json* slots = array(a, "slots")) {
        for (const auto& s : *slots) {
            SlotData slot;
            slot.name = text(s, "name");
            std::string bone = text(s, "bone");
            slot.bone = bone.empty() ? 0 : indexByName(out.bones, bone);
            // An unknown bone fails the armature, because slotTransforms uses this index without a
            // check.
            if (slot.bone < 0) {
                error = "slot '" + slot.name + "' names unknown bone '" + bone + "'";
                return false;
            }
            slot.image = text(s, "image");
            slot.x = number(s, "x", 0);
            slot.y = number(s, "y", 0);
            slot.opacity = number(s, "opacity", 1);
            out.slots.push_back(std::move(slot));
        }
    }
    if (const Json* animations = array(a, "animations")) {
        for (const auto& an : *animations) {
            AnimationData anim;
            anim.name = text(an, "name");
            // A negative duration becomes 0, which currentFrame answers with frame 0.
            anim.duration = std::max(0.0f, number(an, "duration", 0));
            anim.playTimes = static_cast<int>(number(an, "playTimes", 1));
            if (auto it = an.find("bones"); it != an.end() && it->is_object()) {
                for (const auto& [boneName, channels] : it->items()) {
                    int index = indexByName(out.bones, boneName);
                    if (index < 0 || !channels.is_object()) {
                        // Timelines for unknown bones are skipped without an error. The object
                        // test is also needed because value() below throws on other types.
                        continue;
                    }
                    BoneTimeline& timeline = anim.bones[index];
                    // A channel that is absent becomes a null value, from which keyframes returns
                    // an empty list. The last two numbers stand in for members missing from a key:
                    // 0 for offsets and angles, 1 for scales.
                    timeline.translate = keyframes(channels.value("translate", Json()), "x", "y", 0, 0);
                    timeline.rotate = keyframes(channels.value("rotate", Json()), "angle", nullptr, 0, 0);
                    timeline.scale = keyframes(channels.value("scale", Json()), "x", "y", 1, 1);
                }
            }
            if (auto it = an.find("slots"); it != an.end() && it->is_object()) {
                for (const auto& [slotName, channels] : it->items()) {
                    int index = indexByName(out.slots, slotName);
                    if (index < 0 || !channels.is_object()) {
                        continue;
                    }
                    // Stored under the slot's index, which is how getSlotOpacity looks it up.
                    anim.slots[index].opacity =
                        keyframes(channels.value("opacity", Json()), "value", nullptr, 1, 0);
                }
            }
            out.animations.push_back(std::move(anim));
        }
    }
    return true;
}

} // namespace

// Null if there is no such name; otherwise a pointer into animations, valid as long as this data
// stays unchanged.
const AnimationData* ArmatureData::animation(const std::string& name) const {
    return findByName(animations, name);
}

const ArmatureData* SkeletonData::armature(const std::string& name) const {
    return findByName(armatures, name);
}

std::optional<SkeletonData> SkeletonData::parse(const std::string& source, std::string& error) {
    std::optional<Json> parsed = parseObject(source, error);
    if (!parsed) {
        return std::nullopt;
    }
    const Json& doc = *parsed;
    SkeletonData data;
    data.name = text(doc, "name");
    data.frameRate = number(doc, "frameRate", 24);
    // ArmatureDisplay::update divides by the frame rate, so 0 and negative rates are refused here.
    // A missing rate has already become 24.
    if (!(data.frameRate > 0)) {
        error = "frameRate must be positive";
        return std::nullopt;
    }
    const Json* armatures = array(doc, "armatures");
    if (!armatures || armatures->empty()) {
        error = "no armatures";
        return std::nullopt;
    }
    for (const auto& a : *armatures) {
        if (!a.is_object()) {
            error = "an armature is not an object";
            return std::nullopt;
        }
        ArmatureData armature;
        // One faulty armature rejects the whole document; error already holds the reason.
        if (!parseArmature(a, armature, error)) {
            return std::nullopt;
        }
        data.armatures.push_back(std::move(armature));
    }
    return data;
}

const SubTexture* TextureAtlasData::find(const std::string& name) const {
    return findByName(subTextures, name);
}

std::optional<TextureAtlasData> TextureAtlasData::parse(const std::string& source, std::string& error) {
    std::optional<Json> parsed = parseObject(source, error);
    if (!parsed) {
        return std::nullopt;
    }
    const Json& doc = *parsed;
    TextureAtlasData atlas;
    atlas.imagePath = text(doc, "imagePath");
    if (atlas.imagePath.empty()) {
        error = "no imagePath";
        return std::nullopt;
    }
    atlas.imageSize = {number(doc, "width", 0), number(doc, "height", 0)};
    if (const Json* subs = array(doc, "subTextures")) {
        for (const auto& s : *subs) {
            SubTexture sub{
                text(s, "name"),
                {number(s, "x", 0), number(s, "y", 0), number(s, "width", 0), number(s, "height", 0)}};
            // Entries without a name or without an area are left out and the rest of the atlas
            // still loads.
            if (!sub.name.empty() && sub.rect.size.width > 0 && sub.rect.size.height > 0) {
                atlas.subTextures.push_back(std::move(sub));
            }
        }
    }
    return atlas;
}

// Returns the values at a frame, interpolated linearly between the keys on either side. Outside
// the keyed range the first or last key holds, and a list without keys gives the fallback. The
// keys must be sorted by frame. Angles are treated as plain numbers, so halfway from 350 to 10 is
// 180.
Keyframe sampleKeyframes(const std::vector<Keyframe>& keys, float frame, Keyframe fallback) {
    if (keys.empty()) {
        return fallback;
    }
    if (frame <= keys.front().frame) {
        return keys.front();
    }
    if (frame >= keys.back().frame) {
        return keys.back();
    }
    // Finds the first key after the frame. The two range checks above ensure that it exists and
    // has a key before it, so both dereferences are valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const Keyframe& k) { return f < k.frame; });
    const Keyframe& hi = *next;
    const Keyframe& lo = *(next - 1);
    float span = hi.frame - lo.frame;
    // With keys of 0 at frame 0 and 50 at frame 10, frame 4 gives t = 0.4 and the value 20.
    float t = span > 0 ? (frame - lo.frame) / span : 1;
    return {frame, lo.a + (hi.a - lo.a) * t, lo.b + (hi.b - lo.b) * t};
}

AffineTransform boneTransform(float x, float y, float rotation, float scaleX, float scaleY) {
    // Scaling comes first, along the bone's own axes, then the turn, then the offset. With a
    // rotation of 90 and scaleX 2, the point (1, 0) goes to (0, -2) before x and y are added.
    float rad = degreesToRadians(rotation);
    float c = std::cos(rad), s = std::sin(rad);
    // Clockwise turn in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    return {c * scaleX, -s * scaleX, s * scaleY, c * scaleY, x, y};
}

} // namespace engine
