/*
 * Checks the parsing of skeleton and atlas JSON and the arithmetic that poses bones, with no
 * scene, files or renderer. Parsers take text and return a result that tests false on failure,
 * with the reason put in the error string. Sampling and bone transforms are free functions, so
 * they are tested on hand-made values.
 */
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

namespace {

using engine::Keyframe;
using engine::SkeletonData;
using engine::TextureAtlasData;

// Holds two irregularities on purpose: the translate keys list frame 10 before frame 0, and
// "ghost" animates a bone that does not exist.
const char* kSkeleton = R"({
  "name": "demo", "frameRate": 20,
  "armatures": [{
    "name": "Armature", "size": [100, 50],
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 90}],
    "slots": [{"name": "s", "bone": "arm", "image": "dot", "opacity": 0.5}],
    "animations": [{"name": "wave", "duration": 10, "playTimes": 2,
      "bones": {"arm": {"translate": [{"frame": 10, "x": 0, "y": 8}, {"frame": 0, "x": 0, "y": 0}]},
                "ghost": {"rotate": [{"frame": 0, "angle": 1}]}},
      "slots": {"s": {"opacity": [{"frame": 0, "value": 1}, {"frame": 10, "value": 0}]}}}]
  }]
})";

TEST(SkeletonData, ParsesArmaturesBonesSlotsAndSortedKeyframes) {
    std::string error;
    auto data = SkeletonData::parse(kSkeleton, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->frameRate, 20);
    const auto* armature = data->armature("Armature");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->size, engine::Size(100, 50));
    ASSERT_EQ(armature->bones.size(), 2u);
    // Names are resolved to indices into the bone list while parsing: "root" is 0 and "arm" is 1.
    // The animation's bone channels are keyed by the same index, hence at(1) below.
    EXPECT_EQ(armature->bones[1].parent, 0);
    ASSERT_EQ(armature->slots.size(), 1u);
    EXPECT_EQ(armature->slots[0].bone, 1);
    const auto* wave = armature->animation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->playTimes, 2);
    // Keys given out of order are sorted; channels of unknown bones are dropped.
    ASSERT_EQ(wave->bones.size(), 1u);
    EXPECT_EQ(wave->bones.at(1).translate.front().frame, 0);
    EXPECT_EQ(data->armature("Nope"), nullptr);
    EXPECT_EQ(armature->animation("nope"), nullptr);
}

// Each text breaks one rule, and the error has to contain the given fragment, not match it in
// full. The last two leave out frameRate and still reach the bone checks, so a missing rate is
// accepted while 0 is not.
TEST(SkeletonData, RejectsBrokenFilesWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"armatures": []})", "no armatures"},
        {R"({"frameRate": 0, "armatures": [{"name": "a"}]})", "frameRate must be positive"},
        {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "parent": "later"}]}]})",
         "before it is defined"},
        {R"({"armatures": [{"name": "a", "slots": [{"name": "s", "bone": "missing"}]}]})", "unknown bone"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonData::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(SkeletonData, KeyframesInterpolateLinearlyAndClampAtTheEnds) {
    // Each key is frame, a, b. Frame 5 is halfway between the first two keys: a = 2.5, b = 15.
    // Frame 15 is halfway between the last two: b = 10. Frames -5 and 99 take the first and last
    // key.
    std::vector<Keyframe> keys = {{0, 0, 10}, {10, 5, 20}, {20, 5, 0}};
    Keyframe fallback{0, -1, -1};
    // With no keys at all the fallback is returned, which is how a channel without keys can keep a
    // default.
    EXPECT_EQ(engine::sampleKeyframes({}, 3, fallback).a, -1);
    EXPECT_FLOAT_EQ(engine::sampleKeyframes(keys, -5, fallback).a, 0);
    EXPECT_FLOAT_EQ(engine::sampleKeyframes(keys, 5, fallback).a, 2.5f);
    EXPECT_FLOAT_EQ(engine::sampleKeyframes(keys, 5, fallback).b, 15);
    EXPECT_FLOAT_EQ(engine::sampleKeyframes(keys, 15, fallback).b, 10);
    EXPECT_FLOAT_EQ(engine::sampleKeyframes(keys, 99, fallback).b, 0);
}

TEST(SkeletonData, BoneRotationTurnsClockwise) {
    // Zero offset and unit scale leave the rotation as the one thing that can move the point.
    auto t = engine::boneTransform(0, 0, 90, 1, 1);
    engine::Vec2 p = t.apply({1, 0});
    // In a y-up world, a clockwise quarter turn takes +x to -y.
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);
}

TEST(TextureAtlasData, ReadsSubTexturesAndSkipsEmptyOnes) {
    std::string error;
    auto atlas = TextureAtlasData::parse(
        R"({"imagePath": "demo_tex.png", "width": 64, "height": 32,
            "subTextures": [{"name": "dot", "x": 1, "y": 2, "width": 10, "height": 12},
                            {"name": "empty", "x": 0, "y": 0, "width": 0, "height": 5}]})",
        error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->imagePath, "demo_tex.png");
    ASSERT_NE(atlas->find("dot"), nullptr);
    EXPECT_EQ(atlas->find("dot")->rect, engine::Rect(1, 2, 10, 12));
    // One zero side is enough to drop an entry: "empty" has height 5 but width 0.
    EXPECT_EQ(atlas->find("empty"), nullptr);
    EXPECT_FALSE(TextureAtlasData::parse(R"({"width": 1})", error));
}

} // namespace
