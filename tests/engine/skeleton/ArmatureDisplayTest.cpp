/*
 * Checks how a skeleton and atlas loaded from disk become a playing node. The fixture writes a
 * tiny skeleton and atlas to a temporary directory, loads both into a factory and runs an empty
 * scene in the shared director. Tests build a display from the factory, add it to that scene,
 * start an animation and let director steps advance it, then look at completion calls, slot poses
 * or recorded triangles. A display has to be in the running scene before time is stepped, since
 * the tests never update it directly.
 */
#include "engine/skeleton/ArmatureDisplay.h"

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A one-bone armature whose animation lasts 10 frames at 20 frames per second: half a second.
const char* kSke = R"({"name": "tiny", "frameRate": 20, "armatures": [{
    "name": "Box", "size": [40, 20],
    "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
    "slots": [{"name": "s", "bone": "b", "image": "px"}],
    "animations": [{"name": "slide", "duration": 10, "playTimes": 3,
        "bones": {"b": {"translate": [{"frame": 0, "x": 0, "y": 0}, {"frame": 10, "x": 10, "y": 0}]}},
        "slots": {"s": {"opacity": [{"frame": 0, "value": 1}, {"frame": 10, "value": 0}]}}}]}]})";

class ArmatureDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart. Tests within one process
        // share the path, so TearDown has to empty it.
        dir = fs::temp_directory_path() / ("armature-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "tiny_ske.json") << kSke;
        std::ofstream(dir / "tiny_tex.json") << R"({"imagePath": "tiny_tex.png", "width": 4, "height": 4,
                   "subTextures": [{"name": "px", "x": 0, "y": 0, "width": 4, "height": 4}]})";
        // Any readable picture will do here: the tests check geometry and opacity, not the
        // picture's pixels. Overwriting lets SetUp succeed when a file is left from an interrupted
        // run.
        fs::copy_file(fs::path(SLICE_SOURCE_DIR) / "resources/animation/LOGO_tex.png", dir / "tiny_tex.png",
                      fs::copy_options::overwrite_existing);
        FileUtils::shared().setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
        // Lets the tests of the game's files load by bare names such as "LOGO_ske.json"; the tiny
        // files are loaded by full path instead.
        FileUtils::shared().setSearchPaths({"texture", "animation", "font", "res", "audio"});
        // The director is shared by the whole process, so state from an earlier test is dropped
        // before the new scene starts.
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // files being loaded.
        ASSERT_TRUE(factory.loadSkeletonData((dir / "tiny_ske.json").string()));
        ASSERT_TRUE(factory.loadTextureAtlasData((dir / "tiny_tex.json").string()));
    }
    // The director is reset before the pool is drained, so that autoreleased objects of this test
    // do not pass into the next one.
    void TearDown() override {
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
        fs::remove_all(dir);
    }
    // Advances whole 1/60 s steps, as a game loop would. Rounding keeps a product that lands just
    // under a whole number from losing a step: 0.95 s gives 57 steps, 0.1 s gives 6.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            Director::getInstance().step(1.0f / 60);
        }
    }

    fs::path dir;
    Scene* scene = nullptr;
    SkeletonFactory factory;
};

TEST_F(ArmatureDisplayTest, HalfSecondAnimationPlayedTwiceCompletesOnceAfterOneSecond) {
    ArmatureDisplay* display = factory.buildArmatureDisplay("Box");
    ASSERT_NE(display, nullptr);
    scene->addChild(display);
    int completions = 0;
    display->setCompletionHandler([&](ArmatureDisplay&, const std::string& name) {
        EXPECT_EQ(name, "slide");
        ++completions;
    });
    ASSERT_TRUE(display->play("slide", 2));
    // Two plays of 0.5 s need 60 steps. The clock stands at 57 steps here and at 63 after the next
    // run, so the end falls between the two checks with room for rounding error.
    run(0.95f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(display->isPlaying());
    run(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(display->isPlaying());
    // Another second of stepping shows that a finished animation neither restarts nor reports
    // again.
    run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ArmatureDisplayTest, PlayCountsFollowTheAnimationOwnSettingOrLoopForever) {
    ArmatureDisplay* display = factory.buildArmatureDisplay("Box");
    scene->addChild(display);
    int completions = 0;
    display->setCompletionHandler([&](ArmatureDisplay&, const std::string&) { ++completions; });
    display->play("slide", -1); // the file says three plays: 1.5 s
    run(1.4f);
    EXPECT_EQ(completions, 0);
    // 84 + 12 steps make 1.6 s, just past the end of the third play.
    run(0.2f);
    EXPECT_EQ(completions, 1);
    // A count of 0 loops without end: five seconds cover ten cycles, yet the handler, still set
    // from before, is not called again.
    display->play("slide", 0);
    run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(display->isPlaying());
}

TEST_F(ArmatureDisplayTest, PoseFollowsTheKeyframesAndDrawsTheSlotImage) {
    ArmatureDisplay* display = factory.buildArmatureDisplay("Box");
    scene->addChild(display);
    display->setPosition(100, 200);
    display->play("slide", 1);
    run(0.25f); // frame 5 of 10
    auto slots = display->slotTransforms();
    ASSERT_EQ(slots.size(), 1u);
    // x runs from 0 to 10 over ten frames, so frame 5 gives 5; opacity falls from 1 to 0 and gives
    // 0.5.
    EXPECT_NEAR(slots[0].tx, 5, 0.2);
    EXPECT_NEAR(display->getSlotOpacity(0), 0.5, 0.02);

    RecordingRenderer renderer;
    Director::getInstance().setRenderer(&renderer);
    // A zero step draws the current pose without moving it on. The renderer is a local object, so
    // it is detached again before it goes out of scope.
    Director::getInstance().step(0);
    Director::getInstance().setRenderer(nullptr);
    auto triangles = renderer.triangles();
    ASSERT_EQ(triangles.size(), 1u);
    ASSERT_NE(triangles[0]->texture, nullptr);
    // A 4 × 4 image centred on the armature origin (the display's position) moved 5 to the right.
    EXPECT_NEAR(triangles[0]->vertices[0].position.x, 100 + 5 - 2, 0.3);
    EXPECT_NEAR(triangles[0]->vertices[0].position.y, 200 - 2, 0.01);
    // Slot opacity reaches the vertex alpha: 0.5 × 255 is about 128.
    EXPECT_NEAR(triangles[0]->vertices[0].color.a, 128, 4);
}

TEST_F(ArmatureDisplayTest, UnknownNamesFailSoftly) {
    EXPECT_EQ(factory.buildArmatureDisplay("Nope"), nullptr);
    EXPECT_EQ(factory.buildArmatureDisplay("Box", "other data"), nullptr);
    // The second argument narrows the search to one data set by name; "tiny" matches the loaded
    // one, while "other data" above finds nothing although "Box" exists.
    ArmatureDisplay* display = factory.buildArmatureDisplay("Box", "tiny");
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->play("nope"));
    EXPECT_FALSE(display->isPlaying());
    EXPECT_FALSE(factory.loadSkeletonData("missing_ske.json"));
    EXPECT_FALSE(factory.loadTextureAtlasData("missing_tex.json"));
}

TEST_F(ArmatureDisplayTest, TheGameAnimationFilesBuildAndPlay) {
    struct Case {
        const char* data;
        const char* armature;
        const char* animation;
    };
    const Case cases[] = {
        {"LOGO", "Armature", "newAnimation"},
        {"shangdiananniu", "liuguang", "liuguang"},
        {"guozhi", "hong", "hong"},
        {"guozhi", "huang", "huang"},
        {"guozhi", "lv", "lv"},
        {"guozhi", "zi", "zi"},
        {"guozhi", "bai", "bai"},
        {"juice", "Sprite", "Sprite"},
    };
    for (const auto& c : cases) {
        // A new factory for each case means that the armature name is looked up in this case's
        // data alone.
        SkeletonFactory game;
        ASSERT_TRUE(game.loadSkeletonData(std::string(c.data) + "_ske.json")) << c.data;
        ASSERT_TRUE(game.loadTextureAtlasData(std::string(c.data) + "_tex.json")) << c.data;
        ArmatureDisplay* display = game.buildArmatureDisplay(c.armature);
        ASSERT_NE(display, nullptr) << c.armature;
        EXPECT_TRUE(display->play(c.animation, 1)) << c.animation;
        scene->addChild(display);
        RecordingRenderer renderer;
        Director::getInstance().setRenderer(&renderer);
        Director::getInstance().step(1.0f / 60);
        Director::getInstance().setRenderer(nullptr);
        EXPECT_FALSE(renderer.triangles().empty()) << c.armature << " draws nothing";
        // Without this, the display would still draw in the next case and could hide one that
        // draws nothing.
        display->removeFromParent();
    }
}

TEST_F(ArmatureDisplayTest, SplashesBurstAndEndWithinAboutHalfASecond) {
    SkeletonFactory splashes;
    ASSERT_TRUE(splashes.loadSkeletonData("guozhi_ske.json"));
    ASSERT_TRUE(splashes.loadTextureAtlasData("guozhi_tex.json"));
    ArmatureDisplay* display = splashes.buildArmatureDisplay("hong");
    ASSERT_NE(display, nullptr);
    scene->addChild(display);
    bool done = false;
    display->setCompletionHandler([&](ArmatureDisplay& d, const std::string&) {
        done = true;
        d.removeFromParent(); // what the game does: remove the display from inside its completion
    });
    display->play("hong", 1);
    // 42 steps leave some slack over half a second. Afterwards the test reads the flag and the
    // scene, not the display, which has been removed by then.
    run(0.7f);
    EXPECT_TRUE(done);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
