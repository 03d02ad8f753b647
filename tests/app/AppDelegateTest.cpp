/*
 * Drives AppDelegate through launch, background and return, with a fake host in place of the real
 * window. A launch is judged by its return value and by what it leaves in shared objects, such as
 * the director's scale and running scene, the file search paths and the navigator's routes. The
 * fixture therefore resets the director and reloads the game data before each of its tests.
 */
#include "app/AppDelegate.h"

#include "JvmSanitizerOptions.h"
#include "ScriptedPlatform.h"
#include "app/loading/LoadingScene.h"
#include "engine/core/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/data/FileCenter.h"
#include "scene/ContainerScene.h"
#include "scene/Navigator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Each limit belongs to the band below it: 320 still uses 320 and 768 still uses 768, while 321
// and 769 move up. The factor is the band's height over the design height of 812, so 769 gives
// 1536 / 812, about 1.8916.
TEST(ContentScale, ChosenByFrameHeightWithStrictComparisons) {
    struct Case {
        float height;
        float expected;
    };
    const Case cases[] = {
        {240, 320.0f / 812}, {320, 320.0f / 812},  {321, 768.0f / 812},
        {768, 768.0f / 812}, {769, 1536.0f / 812}, {2340, 1536.0f / 812},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(AppDelegate::contentScaleForFrameHeight(c.height), c.expected) << c.height;
    }
    // The height ratio is the smaller one in every band (the width ratios are 1.28, 2.73 and 5.46).
    EXPECT_NEAR(AppDelegate::contentScaleForFrameHeight(1536), 1.8916f, 1e-4f);
    EXPECT_NEAR(AppDelegate::contentScaleForFrameHeight(768), 0.9458f, 1e-4f);
    EXPECT_NEAR(AppDelegate::contentScaleForFrameHeight(320), 0.3941f, 1e-4f);
}

// Stands in for the window side. Each title asked for is recorded, even when canCreate makes the
// request fail, so an empty list means createView was not called.
struct FakeHost : AppHost {
    bool view = false;
    bool canCreate = true;
    std::vector<std::string> titles;
    bool hasView() const override { return view; }
    bool createView(const std::string& title) override {
        titles.push_back(title);
        if (!canCreate) {
            return false;
        }
        view = true;
        // The frame size comes with the view, so start-up has to make the view before it picks the
        // content scale; 2340 falls into the top band.
        engine::Director::getInstance().setFrameSize({1080, 2340});
        return true;
    }
};

class AppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Start-up reports to the platform side, which makes the bridge: this program's platform class
        // (the scripted one) must be running before that, whichever test comes first.
        ASSERT_TRUE(testing_support::ScriptedPlatform::start());
        engine::Director::getInstance().reset();
        engine::FileUtils::shared().setResourceRoot(kResources);
        engine::FileUtils::shared().setSearchPaths(AppDelegate::searchPaths());
        FileCenter::getInstance()->reload();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::current().drain();
    }
    static constexpr const char* kResources = SLICE_SOURCE_DIR "/resources";
};

TEST_F(AppDelegateTest, ABrokenGameDataFileStopsStartUpBeforeAnySceneRuns) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("appdelegate-data-" + std::to_string(::getpid()));
    fs::create_directories(root / "res");
    // The unnamed stream is closed at the end of the statement, so the file is complete before
    // reload() reads it.
    std::ofstream(root / "res" / FileCenter::kStyleFile) << "[[[1, 2], "; // cut short
    // The other data file is a good copy, which leaves the style file as the cause of the failure.
    fs::copy_file(fs::path(kResources) / "res" / FileCenter::kRotationFile,
                  root / "res" / FileCenter::kRotationFile, fs::copy_options::overwrite_existing);
    engine::FileUtils::shared().setResourceRoot(root.string());
    ASSERT_FALSE(FileCenter::getInstance()->reload());
    FakeHost host;
    AppDelegate app(host);
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
    EXPECT_NE(FileCenter::getInstance()->loadError().find(FileCenter::kStyleFile), std::string::npos);
    // Back to the good data before the directory goes, so the shared FileCenter does not keep the
    // failed load.
    engine::FileUtils::shared().setResourceRoot(kResources);
    FileCenter::getInstance()->reload();
    fs::remove_all(root);
}

TEST_F(AppDelegateTest, StartUpConfiguresTheEngineRunsTheFirstSceneAndReportsTheLaunch) {
    using Platform = testing_support::ScriptedPlatform;
    ASSERT_TRUE(Platform::start());
    Platform::takeCalls();
    auto& director = engine::Director::getInstance();
    // Wrong on purpose: the checks below can then pass only if start-up sets these values itself.
    engine::FileUtils::shared().setSearchPaths({"elsewhere"});
    director.setFrameInterval(1.0 / 30);
    director.setDesignResolution({100, 100});

    FakeHost host;
    AppDelegate app(host);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(engine::FileUtils::shared().searchPaths(),
              (std::vector<std::string>{"texture", "animation", "font", "res", "audio"}));
    EXPECT_EQ(host.titles, std::vector<std::string>{"Slice Spin"});
    EXPECT_DOUBLE_EQ(director.getFrameInterval(), 1.0 / 60);
    EXPECT_EQ(director.getDesignResolution(), (engine::Size{375, 812}));
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1536.0f / 812) << "from the 2340-pixel frame";
    auto* first = dynamic_cast<ContainerScene*>(director.getRunningScene());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<LoadingScene*>(first), nullptr) << "the loading scene comes first";
    EXPECT_TRUE(Navigator::getInstance().hasRoute(Navigator::Destination::Home));
    // The whole log is compared, so start-up may make no recorded platform call besides the launch
    // report.
    EXPECT_EQ(Platform::takeCalls(), "report GameLaunch|");
}

TEST_F(AppDelegateTest, AnExistingViewIsKeptAndAViewThatCannotBeMadeFailsTheStart) {
    FakeHost existing;
    existing.view = true;
    // No view is made for this host, so the size stays: 480 lies above 320 but not above 768,
    // which gives 768 / 812.
    engine::Director::getInstance().setFrameSize({320, 480});
    AppDelegate withView(existing);
    ASSERT_TRUE(withView.applicationDidFinishLaunching());
    EXPECT_TRUE(existing.titles.empty());
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getContentScaleFactor(), 768.0f / 812);

    // Drops the first launch's scene; otherwise the null check at the end would find it.
    engine::Director::getInstance().reset();
    FakeHost broken;
    broken.canCreate = false;
    AppDelegate withoutView(broken);
    EXPECT_FALSE(withoutView.applicationDidFinishLaunching());
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, BackgroundPausesTheFrameLoopAndForegroundResumesFromTheSamePoint) {
    FakeHost host;
    AppDelegate app(host);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto& director = engine::Director::getInstance();
    auto* scene = director.getRunningScene();
    float ticked = 0;
    scene->schedule([&](float dt) { ticked += dt; }, 0, "clock");
    director.step(0.5f);
    app.applicationDidEnterBackground();
    director.step(0.5f);
    director.step(0.5f);
    EXPECT_FLOAT_EQ(ticked, 0.5f) << "nothing advances in the background";
    app.applicationWillEnterForeground();
    director.step(0.25f);
    // Only the foreground steps count: 0.5 + 0.25 = 0.75. Had the two background steps been saved
    // up, the total would be 1.75.
    EXPECT_FLOAT_EQ(ticked, 0.75f);
    EXPECT_EQ(director.getRunningScene(), scene) << "the same scene, nothing replaced";
}

} // namespace
