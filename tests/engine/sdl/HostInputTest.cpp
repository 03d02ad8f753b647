// The desktop host's input routing and command line: SDL events become the phone's touches, back
// button and background switch; options are checked before anything starts.
#include "HostApp.h"
#include "HostOptions.h"
#include "HostView.h"
#include "InputRouter.h"
#include "ShowcaseScene.h"
#include "app/AppDelegate.h"
#include "bridge/Bridge.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchListener.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "net/ClientConfig.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The event starts zeroed, so fields a test does not set stay 0. Positions are window pixels with
// y counted down from the top, as SDL reports them.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Only the type and position are filled in. The event's own button state stays 0, so a drag can be
// told only from the button events handled before it.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL sends all window changes under one type, SDL_WINDOWEVENT; the kind of change, such as
// minimised or restored, goes in window.event.
SDL_Event windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}
// Builds key-down events only; a test never sends the release. A repeat of 0 is a fresh press, and
// anything else is the system repeating a held key.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Feeds SDL events straight to the router, with no event loop, and writes down what comes out at
// the far end: touches as text in seen_, hook calls in three counters. The director is one shared
// object, so it is reset on both sides of each test.
class HostInput : public ::testing::Test {
  protected:
    // The frame size in createView fixes every expected position below. If it fails, the assertion
    // leaves SetUp early and the test body does not run.
    void SetUp() override {
        engine::Director::getInstance().reset();
        ASSERT_TRUE(view_.createView("test")); // headless: the frame is 375 × 812 pixels, one per point
        listener_ = engine::TouchListener::create();
        // Began is the one callback that returns a value; it passes on the true from record. All
        // four capture the fixture, so they must not be called after it is gone.
        listener_->onBegan = [this](engine::Touch& t) { return record("began", t); };
        listener_->onMoved = [this](engine::Touch& t) { record("moved", t); };
        listener_->onEnded = [this](engine::Touch& t) { record("ended", t); };
        listener_->onCancelled = [this](engine::Touch& t) { record("cancelled", t); };
        engine::Director::getInstance().getEventDispatcher().addFixedListener(listener_, 1);
    }
    // The pool is drained after the reset, so objects the reset leaves to the pool are released
    // before the next test starts.
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::current().drain();
    }
    // Writes one entry such as "began 10,12", in order of arrival. The coordinates are cut to
    // whole numbers, so expected strings need no decimals.
    bool record(const char* phase, engine::Touch& t) {
        seen_.push_back(std::string(phase) + " " + std::to_string(int(t.getLocation().x)) + "," +
                        std::to_string(int(t.getLocation().y)));
        return true;
    }

    // Members are built in the order they are declared. The router is made from view_ and text_,
    // so both must stay above it; they are also destroyed after it.
    HostView view_{HostOptions::Mode::Headless, 375, 812};
    TextInputAdapter text_;
    // A plain pointer: the fixture does not delete the listener.
    engine::TouchListener* listener_ = nullptr;
    std::vector<std::string> seen_;
    int background_ = 0, foreground_ = 0, back_ = 0;
    // The hooks are given by position: going to the background, coming back, the back button. The
    // fourth is left null, as no test in this fixture needs it.
    InputRouter router_{
        view_, text_, {[this] { ++background_; }, [this] { ++foreground_; }, [this] { ++back_; }, nullptr}};
};

// SDL counts y down and the engine counts it up, so in this 812-high frame y becomes 812 - y: 800
// gives 12, 700 gives 112 and 12 gives 800. The last two events must add no entry.
TEST_F(HostInput, LeftButtonIsOneFingerWithYUp) {
    router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 800));
    router_.handle(mouseMotion(20, 700));
    router_.handle(mouseButton(SDL_MOUSEBUTTONUP, 30, 12));
    router_.handle(mouseMotion(40, 40));                                      // no finger down: nothing
    router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)); // other buttons: nothing
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 10,12", "moved 20,112", "ended 30,800"}));
}

// A finger whose release may never arrive must end as cancelled, not as ended, so that nothing
// counts it as a tap. The late release then has no touch left to end.
TEST_F(HostInput, LeavingTheWindowOrGoingAwayCancelsTheTouch) {
    for (Uint8 leave : {SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(int(leave));
        // All three rounds share one fixture, so the entries of the round before must go first.
        // Here y 412 becomes 812 - 412 = 400.
        seen_.clear();
        router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 412));
        router_.handle(windowEvent(leave));
        router_.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 412)); // the release comes too late
        EXPECT_EQ(seen_, (std::vector<std::string>{"began 100,400", "cancelled 100,400"}));
        EXPECT_FALSE(router_.isTouching());
        // Minimising also puts the router in the background, where new touches are ignored.
        // Restoring brings it back, so a round after the minimised one could still begin a touch.
        router_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    }
    // This asks the dispatcher, not the router: both keep track of touches, and a cancel that
    // reached only one of them would leave the other holding a finger.
    EXPECT_EQ(engine::Director::getInstance().getEventDispatcher().activeTouchCount(), 0u);
}

// Two window events can report one change, so the router must act on the switch and not on each
// event. Minimised counts one and hidden adds none; restored counts one and shown adds none.
TEST_F(HostInput, MinimiseAndRestoreSwitchBackgroundOnceEach) {
    router_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED)); // already in front: nothing
    router_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    router_.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(router_.isInBackground());
    router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)); // no touches while away
    router_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    router_.handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(background_, 1);
    EXPECT_EQ(foreground_, 1);
    EXPECT_TRUE(seen_.empty());
}

// Three key events give two presses: Escape and the system's back key count, and the repeat does
// not.
TEST_F(HostInput, EscapeIsTheBackButtonOncePerPressAndCloseEnds) {
    router_.handle(key(SDLK_ESCAPE));
    router_.handle(key(SDLK_ESCAPE, 1)); // held down: key repeat is not another press
    router_.handle(key(SDLK_AC_BACK));
    EXPECT_EQ(back_, 2);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The result of handle tells the caller whether to go on: true for an ordinary key, false once
    // SDL asks to quit.
    EXPECT_TRUE(router_.handle(key(SDLK_a)));
    EXPECT_FALSE(router_.handle(quit));
}

TEST_F(HostInput, KeyboardTextGoesToTheFocusedFieldAndTextInputFollowsTheFocus) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The accented letter takes two bytes in UTF-8, so this is three characters in four bytes. A
    // Backspace that removed single bytes would leave half a letter.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "h\xC3\xA9!"); // "hé!"
    router_.handle(typed);                                                      // nothing focused: dropped
    EXPECT_FALSE(text_.isTextInputOn());

    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    engine::TextField* field = engine::TextField::create("name", "", 20);
    scene->addChild(field);
    ASSERT_TRUE(field->focus());
    EXPECT_TRUE(text_.isTextInputOn());
    router_.handle(typed);
    // From "hé!" the first Backspace removes "!" and the second the whole "é", leaving "h". Typing
    // the text again gives "hhé!". Repeat is ignored for Escape but must count here.
    router_.handle(key(SDLK_BACKSPACE));
    router_.handle(key(SDLK_BACKSPACE, 1)); // held Backspace keeps deleting
    router_.handle(typed);
    EXPECT_EQ(field->getText(), "hh\xC3\xA9!");
    router_.handle(key(SDLK_RETURN)); // a one-line field stops editing
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(text_.isTextInputOn());
}

// Runs a click the whole way: window pixel, router, dispatcher, button, tap counter.
TEST_F(HostInput, AClickOnTheShowcaseButtonCountsOnceAndADragAwayDoesNot) {
    // The root and search paths are set before the scene is created, so that whatever it loads is
    // looked up in the source tree.
    engine::FileUtils::shared().setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    engine::FileUtils::shared().setSearchPaths(AppDelegate::searchPaths());
    ShowcaseScene* scene = ShowcaseScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance().runWithScene(scene);
    // The cast gives null both when no child has this name and when the child is not a button, so
    // the assertion below covers both.
    auto* button = dynamic_cast<engine::Button*>(scene->content()->getChildByName("tapButton"));
    ASSERT_NE(button, nullptr);
    // The button's centre in the headless frame's pixels (one per point, y down).
    engine::Vec2 centre = button->convertToWorldSpace(
        {button->getContentSize().width / 2, button->getContentSize().height / 2});
    // The router takes pixels with y down, so the world centre is turned into one here; the router
    // then turns it back on its way to the dispatcher.
    engine::Vec2 pixel = engine::Director::getInstance().worldToPixel(centre);
    const int x = int(pixel.x), y = int(pixel.y);
    router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    router_.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
    EXPECT_EQ(scene->tapCount(), 1);
    router_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    router_.handle(mouseMotion(x, y + 300));
    router_.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y + 300)); // released outside: no tap
    EXPECT_EQ(scene->tapCount(), 1);
    // The scene goes before the caches are emptied, so its nodes are not still using the frames
    // and textures. The caches are shared by the whole process and would otherwise carry over into
    // later tests.
    engine::Director::getInstance().reset();
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAllTextures();
}

// Uses the hooks HostApp really installs instead of counters, so it checks the wiring behind the
// router. It has no fixture and must do its own reset and drain.
TEST(HostInputWiring, EscapeReachesTheBridgeAndMinimisingStopsTheFrameLoop) {
    auto& director = engine::Director::getInstance();
    director.reset();
    engine::FileUtils::shared().setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    HostView view(HostOptions::Mode::Headless, 375, 812);
    AppDelegate app(view);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    TextInputAdapter text;
    InputRouter router(view, text, HostApp::inputHooks(app, view));
    int presses = 0;
    // The bridge outlives this test while the callback refers to a local variable, so the callback
    // is taken out again at the end.
    qn::Bridge::getInstance()->setBackButtonDidTapCallback([&presses] { ++presses; });
    router.handle(key(SDLK_ESCAPE));
    EXPECT_EQ(presses, 1);

    router.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(director.isFrameLoopRunning());
    const auto frames = director.getFrameCount();
    // Stepping by hand while the loop is stopped must leave the frame count as it was; checking
    // the running flag alone would not show that.
    director.step(1.0f / 60);
    EXPECT_EQ(director.getFrameCount(), frames); // nothing advances while away
    router.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(director.isFrameLoopRunning());

    qn::Bridge::getInstance()->setBackButtonDidTapCallback(nullptr);
    // The reset comes while the app and the view still exist; both are destroyed when the test
    // returns.
    director.reset();
    engine::AutoreleasePool::current().drain();
}

TEST(HostOptionsParse, AcceptsTheDocumentedOptions) {
    std::string error;
    bool help = false;
    auto o = HostOptions::parse({"--offscreen", "--size", "1080x2340", "--frames", "1,30", "--at", "0.5,2",
                                 "--out", "shots", "--data", "d", "--config", "c.json", "--quit-after", "4"},
                                error, help);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, HostOptions::Mode::Offscreen);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 2340);
    EXPECT_EQ(o->frames, (std::vector<long>{1, 30}));
    const double dt = 1.0 / 60;
    // 0.5 s is frame 31 (frame 1 shows time 0); 2 s is frame 121, the last to draw.
    EXPECT_TRUE(o->wantsFrame(31, dt));
    EXPECT_TRUE(o->wantsFrame(121, dt));
    // Frame 2 is neither in the list 1,30 nor the frame of a requested time. The last frame is the
    // latest picture wanted: 121, from 2 s, and not the listed 30.
    EXPECT_FALSE(o->wantsFrame(2, dt));
    EXPECT_EQ(o->lastFrame(dt), 121);
    EXPECT_EQ(HostOptions::parse({"--autoplay"}, error, help)->mode, HostOptions::Mode::Headless);

    // Taps on named nodes, in a list or repeated; the start-up report draws off-screen.
    auto taps = HostOptions::parse(
        {"--tap", "googleLoginButton@1,playArea@3.2", "--tap", "a@b@0", "--startup-report"}, error, help);
    ASSERT_TRUE(taps) << error;
    // The first --tap holds two entries and the second adds one, so repeating the option extends
    // the list instead of replacing it.
    ASSERT_EQ(taps->taps.size(), 3u);
    EXPECT_EQ(taps->taps[0].name, "googleLoginButton");
    EXPECT_DOUBLE_EQ(taps->taps[1].at, 3.2);
    EXPECT_EQ(taps->taps[2].name, "a@b") << "the time follows the last @";
    EXPECT_TRUE(taps->startupReport);
    // No mode was given: the start-up report alone selects drawing off-screen.
    EXPECT_EQ(taps->mode, HostOptions::Mode::Offscreen);

    // The pacing report measures a window, from a time after the start.
    auto pacing = HostOptions::parse({"--pacing-report", "2.5", "--tap", "playArea@1"}, error, help);
    ASSERT_TRUE(pacing) << error;
    EXPECT_EQ(pacing->mode, HostOptions::Mode::Window);
    EXPECT_DOUBLE_EQ(pacing->pacingReportFrom, 2.5);
    // A negative start can stand for "off" because the parser refuses negative values, so none can
    // come from the command line.
    EXPECT_LT(HostOptions::parse({}, error, help)->pacingReportFrom, 0) << "off unless asked";
}

TEST(HostOptionsParse, AutoplayRunsOnTheVirtualClockWithItsSeedLevelsAndTime) {
    std::string error;
    bool help = false;
    auto o =
        HostOptions::parse({"--autoplay", "--seed", "42", "--levels", "0", "--time", "90.5"}, error, help);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, HostOptions::Mode::Headless);
    EXPECT_FALSE(o->paced);
    EXPECT_EQ(o->seed, 42u);
    // Zero is a value of its own here and must not be confused with the -1 that stands for no
    // limit.
    EXPECT_EQ(o->levels, 0);
    EXPECT_DOUBLE_EQ(o->playSeconds, 90.5);
    o = HostOptions::parse({"--autoplay", "--rounds", "100", "--memory-report"}, error, help);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->rounds, 100);
    EXPECT_TRUE(o->memoryReport);
    // Autoplay alone runs headless, but a mode named on the command line wins over that default.
    o = HostOptions::parse({"--autoplay", "--offscreen"}, error, help);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, HostOptions::Mode::Offscreen);
    EXPECT_EQ(o->levels, -1); // no limit unless asked
    // 4294967296 is 2^32, one more than 32 unsigned bits can hold; it must be refused and not wrap
    // round to 0. A play time has to be above zero.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--seed", "-1"},
                                               {"--seed", "4294967296"},
                                               {"--levels", "x"},
                                               {"--time", "0"},
                                               {"--time", "-3"}}) {
        EXPECT_FALSE(HostOptions::parse(args, error, help)) << args[0] << " " << args[1];
    }
}

TEST(HostOptionsParse, AConfigPathMeansTheCurrentFolderAndAMissingFileIsAnErrorNamingIt) {
    // The folder holds no client_config.json, while the resource search paths do: the run must not
    // quietly take the committed defaults for the file it was given.
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path here = std::filesystem::temp_directory_path() / "slice_config_cwd";
    std::filesystem::create_directories(here);
    // The current folder belongs to the whole process, so it is changed only around the parse,
    // which is where the relative path is resolved.
    std::filesystem::current_path(here);
    std::string error;
    bool help = false;
    auto o = HostOptions::parse({"--config", "client_config.json"}, error, help);
    // Put back before the assertion, so that a failed parse cannot leave later tests running in
    // the temporary folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(o) << error;
    const std::string expected = (here / "client_config.json").string();
    EXPECT_EQ(o->configPath, expected);

    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    files.setSearchPaths(AppDelegate::searchPaths());
    // The same file name must be findable through the search paths; otherwise the failed load
    // below would prove nothing about the fallback.
    ASSERT_TRUE(files.isFileExist("client_config.json"));
    std::string why;
    EXPECT_FALSE(ClientConfig::shared().load(o->configPath, &why));
    // The message has to hold the full path, so the user sees which folder was searched.
    EXPECT_NE(why.find(expected), std::string::npos) << why;
    // The configuration is shared too; it goes back to its defaults so that later tests do not see
    // what this load left.
    ClientConfig::shared() = ClientConfig{};
    std::filesystem::remove_all(here);
}

// Covers values out of range, broken lists, options without their value, unknown options, and
// options that contradict or need each other. "nan" needs its own check: it can be read as a
// number, yet every ordering comparison with it is false.
TEST(HostOptionsParse, RejectsMalformedValuesWithAReason) {
    const std::vector<std::vector<std::string>> bad{
        {"--size", "1080"},
        {"--size", "0x100"},
        {"--size", "99999x10"},
        {"--frames", "0"},
        {"--frames", "1,,2"},
        {"--frames", "3,"},
        {"--at", "-1"},
        {"--at", "nan"},
        {"--quit-after", "0"},
        {"--data"},
        {"--bogus"},
        {"--offscreen", "--headless"},
        {"--tap", "playArea"},
        {"--tap", "@1"},
        {"--tap", "playArea@-1"},
        {"--headless", "--startup-report"},
        {"--pacing-report", "-1"},
        {"--pacing-report"},
        {"--offscreen", "--pacing-report", "1"},
        {"--autoplay", "--pacing-report", "1"},
        {"--rounds", "3"},
        {"--autoplay", "--rounds", "0"},
        {"--memory-report"},
    };
    for (const auto& args : bad) {
        // Declared inside the loop, so a message found afterwards comes from this parse and not
        // from the one before.
        std::string error;
        bool help = false;
        EXPECT_FALSE(HostOptions::parse(args, error, help)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    std::string error;
    bool help = false;
    // Asking for help also returns no options, just as an error does; the help flag is what tells
    // the two apart.
    EXPECT_FALSE(HostOptions::parse({"--help"}, error, help));
    EXPECT_TRUE(help);
}

// Files the game writes there (the image cache) are loaded by path; a relative one would be looked up
// along the resource search paths instead and not be found.
TEST(HostDataDir, ARelativeDataFolderBecomesAbsoluteAndAnAbsoluteOneStays) {
    const std::string relative = HostApp::findDataDir("run-data");
    EXPECT_TRUE(std::filesystem::path(relative).is_absolute()) << relative;
    // A relative name is joined to the current folder of the process, while an absolute one comes
    // back unchanged, character for character.
    EXPECT_EQ(relative, (std::filesystem::current_path() / "run-data").string());
    EXPECT_EQ(HostApp::findDataDir("/tmp/slice-data"), "/tmp/slice-data");
}

// Starting over removes what the game keeps there and nothing else, whatever folder --data names.
TEST(HostDataDir, StartingOverRemovesTheSettingsPicturesAndDeviceIdentityOnly) {
    std::string error;
    bool help = false;
    ASSERT_TRUE(HostOptions::parse({"--fresh"}, error, help)) << error;
    EXPECT_TRUE(HostOptions::parse({"--fresh"}, error, help)->fresh);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "slice_fresh_data";
    // Clears what an interrupted earlier run may have left, since the count of removed entries
    // below must be exact.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "images");
    std::filesystem::create_directories(dir / "platform");
    for (const char* name :
         {"settings.json", "images/a.png", "platform/device-id", "platform/ad-outcome", "notes.txt"}) {
        // The temporary stream closes at the end of the statement, so each file is on disk before
        // anything is removed.
        std::ofstream(dir / name) << "x";
    }
    const std::vector<std::string> removed = HostApp::forgetProgress(dir.string());
    // Five files were made but three entries are reported: the settings, the images folder counted
    // once with its content, and the device id.
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "images"));
    EXPECT_FALSE(std::filesystem::exists(dir / "platform/device-id"));
    EXPECT_TRUE(std::filesystem::exists(dir / "platform/ad-outcome")) << "the tester's outcome switch stays";
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    // Entries that are already gone are not reported, so calling it on a folder with no progress
    // gives an empty list.
    EXPECT_TRUE(HostApp::forgetProgress(dir.string()).empty()) << "a second time finds nothing";
    std::filesystem::remove_all(dir);
}

} // namespace
