/*
 * Runs the game's screens inside a test with a fixed frame time, a renderer that records instead
 * of drawing, and storage in a temporary directory. The constructor points the shared models,
 * files and director at that setup; tests then step frames, touch nodes and ask which texts were
 * drawn. Lookups go to autoplay::SceneReader and touches to autoplay::Finger. A development server
 * is optional: after startServer, waitUntil steps frames while answers arrive, and the stored
 * events can be read back. Nearly everything configured here belongs to the whole process, so one
 * driver should exist at a time, and the destructor's order matters.
 */
#include "ScreenDriver.h"

#include "Database.h"
#include "DevServer.h"
#include "app/AppDelegate.h"
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "engine/assets/FontRegistry.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "game/outcome/OutcomeCounters.h"
#include "kit/InterstitialCounter.h"
#include "kit/Label.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"

#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <unistd.h>
#include <variant>

namespace screen_test {

namespace {

std::filesystem::path freshDir() {
    static int counter = 0;
    // The process id keeps programs running side by side apart, and the counter separates drivers
    // within one program: screen-4711-1, then screen-4711-2.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("screen-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a directory of the same name may be left from an earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "game");
    return dir;
}

} // namespace

ScreenDriver::ScreenDriver(engine::Size framePixels) : dir_(freshDir()) {
    auto& files = engine::FileUtils::shared();
    // An absolute path from the build, so the tests do not depend on the directory they are
    // started in.
    files.setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    files.setSearchPaths(AppDelegate::searchPaths());
    files.setWritablePath((dir_ / "game").string());
    engine::FontRegistry::shared().clear();
    // Opened before the models load, so that they load with the new directory's settings in place
    // and not with those of the previous test.
    engine::SettingsStore::shared().open((dir_ / "game" / "settings.json").string());
    Player::getPlayer()->load();
    Store::getStore()->load();
    User::getUser()->load();
    // The outcome screens' tap counters live as long as the process: each screen test counts from none,
    // whichever tests ran before it in the same program.
    outcome::noThanksTaps().reset();
    outcome::retryTaps().reset();
    outcome::collectTaps().reset();

    auto& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize(framePixels);
    director.setDesignResolution({AppDelegate::kDesignWidth, AppDelegate::kDesignHeight});
    director.setContentScaleFactor(AppDelegate::contentScaleForFrameHeight(framePixels.height));
    // The director gets a pointer to a member of this object; the destructor takes it back before
    // the member goes.
    director.setRenderer(&recorder_);
}

ScreenDriver::~ScreenDriver() {
    auto& director = engine::Director::getInstance();
    // Ends text entry while the scene with its input field still exists; the reset below drops the
    // scene.
    engine::TextInput::shared().finishEditing();
    director.reset();
    director.setRenderer(nullptr);
    // Objects released by the reset go first, then the queued tasks run, and the second drain
    // frees what those tasks left in the pool.
    engine::AutoreleasePool::current().drain();
    engine::MainQueue::shared().drain();
    engine::AutoreleasePool::current().drain();
    // Comes after the drains, when the nodes that used the textures have been let go.
    engine::TextureCache::shared().removeAllTextures();
    kp::InterstitialCounter::setShowForTesting({});
    if (server_ != nullptr) {
        Server::getServer()->setTransportForTesting(nullptr);
        server_.reset();
    }
    // What the screen left waiting (a settlement re-sent after a pause while offline) must not run in
    // the next test of the program.
    engine::MainQueue::shared().close();
    // Opened again because the queue is shared, and the next test in this program needs it to
    // accept work.
    engine::MainQueue::shared().reopen();
    // The overload with an error code does not throw, so a directory that cannot be removed does
    // not end the program from within a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

ContainerScene* ScreenDriver::runScene(ContainerScene* scene) {
    if (scene == nullptr) {
        scene = ContainerScene::create();
    }
    engine::Director::getInstance().runWithScene(scene);
    // One frame, so that the scene has been entered and drawn before the caller looks at it.
    step();
    // this-> is needed because the parameter hides the method of the same name. The result is the
    // scene the director really runs, not simply the argument.
    return this->scene();
}

ContainerScene* ScreenDriver::scene() const {
    // Null when no scene runs or when the running one is not a ContainerScene.
    return dynamic_cast<ContainerScene*>(engine::Director::getInstance().getRunningScene());
}

void ScreenDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance().step(kFrameTime);
    }
}

void ScreenDriver::advance(double seconds) {
    // A hair under, so 1.0 s is exactly 60 frames despite float rounding.
    step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4)));
}

engine::Node* ScreenDriver::find(const std::string& name) const {
    return autoplay::SceneReader::find(name);
}

engine::Node* ScreenDriver::findByTag(int tag) const {
    return autoplay::SceneReader::findByTag(tag);
}

engine::Node* ScreenDriver::findByText(const std::string& text) const {
    return autoplay::SceneReader::findByText(text);
}

std::vector<engine::Node*> ScreenDriver::findAll(const std::function<bool(engine::Node*)>& match) const {
    return autoplay::SceneReader::findAll(match);
}

engine::Vec2 ScreenDriver::worldCentre(const engine::Node* node) {
    return autoplay::SceneReader::worldCentre(node);
}

bool ScreenDriver::isShown(const engine::Node* node) {
    return autoplay::SceneReader::isShown(node);
}

bool ScreenDriver::tap(engine::Node* node) {
    return autoplay::Finger::tap(node);
}

bool ScreenDriver::tapAndMoveAway(engine::Node* node, engine::Vec2 away) {
    return autoplay::Finger::tapAndMoveAway(node, away);
}

void ScreenDriver::tapAt(engine::Vec2 world) {
    autoplay::Finger::tapAt(world);
}

void ScreenDriver::touchBegan(engine::Vec2 world, int id) {
    autoplay::Finger::began(world, id);
}

void ScreenDriver::touchMoved(engine::Vec2 world, int id) {
    autoplay::Finger::moved(world, id);
}

void ScreenDriver::touchEnded(engine::Vec2 world, int id) {
    autoplay::Finger::ended(world, id);
}

void ScreenDriver::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    touchBegan(from);
    step();
    for (int i = 1; i <= moves; ++i) {
        // With moves = 4 the finger stops at 1/4, 2/4, 3/4 and the full way, so the last move
        // already lies on the end point and the release adds no jump. Each move gets a frame of
        // its own, as it would on a device.
        touchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        step();
    }
    touchEnded(to);
}

void ScreenDriver::pullPastBottom(engine::ScrollView* list) {
    list->jumpToBottom();
    step();
    const engine::Vec2 centre = worldCentre(list);
    drag(centre, centre + engine::Vec2{0, 150});
    // Lets the list spring back, but for 180 frames (3 s of game time) at most, so a list that
    // never settles cannot hang the test.
    for (int i = 0; i < 180 && list->isAutoScrolling(); ++i) {
        step();
    }
}

void ScreenDriver::type(const std::string& utf8) {
    autoplay::Finger::type(utf8);
}

void ScreenDriver::pressReturn() {
    autoplay::Finger::pressReturn();
}

void ScreenDriver::backspace() {
    autoplay::Finger::backspace();
}

bool ScreenDriver::waitUntil(const std::function<bool()>& condition, double seconds) {
    // The limit is real time, while each step advances the game by a whole frame after a sleep of
    // about half a millisecond. Animations and timers in the scene can therefore run far ahead of
    // the clock during a wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        step();
        // Gives the threads that carry the network traffic a chance to run between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

std::vector<std::string> ScreenDriver::drawnTexts() const {
    // A drawn text is recognised by its texture: the recorder keeps triangles, not strings, so the
    // textures it saw are matched with those of the labels now in the scene.
    std::set<const engine::Texture*> textures;
    for (const engine::TrianglesCommand* command : recorder_.triangles()) {
        if (command->texture != nullptr) {
            textures.insert(command->texture);
        }
    }
    std::vector<std::string> texts;
    for (engine::Node* n : autoplay::SceneReader::findAll([](engine::Node* n) {
             auto* label = dynamic_cast<engine::Label*>(n);
             return label != nullptr && !label->getString().empty();
         })) {
        auto* label = static_cast<engine::Label*>(n);
        // The texture exists already when the label was drawn; asking does not draw it again.
        if (textures.count(label->getTexture()) != 0) {
            texts.push_back(label->getString());
        }
    }
    return texts;
}

bool ScreenDriver::wasDrawn(const std::string& text) const {
    for (const std::string& t : drawnTexts()) {
        // Compares the whole string, so "YES" does not find a label that merely contains it.
        if (t == text) {
            return true;
        }
    }
    return false;
}

bool ScreenDriver::startServer(std::string* error, const std::function<void(devserver::Options&)>& tweak) {
    devserver::Options options = devserver::loopbackOptions(dir_.string());
    // Runs before the server is built, so a test can change any option, including the path of the
    // client configuration.
    if (tweak) {
        tweak(options);
    }
    server_ = std::make_unique<devserver::DevServer>(options, serverLog_);
    std::string message;
    // The configuration is loaded only once the server has started. Both steps report into the
    // same message, so the caller gets the text of whichever failed.
    if (!server_->start(message) || !::ClientConfig::shared().load(options.clientConfigPath, &message)) {
        if (error != nullptr) {
            *error = message;
        }
        // Keeps server_ non-null only after a successful start, which the destructor and
        // serverEvents rely on.
        server_.reset();
        return false;
    }
    Server::getServer()->setTransportForTesting(nullptr);
    User* user = User::getUser();
    user->from = 0; // a guest
    // Clears what an earlier login left behind, so the next signIn starts as a guest without a uid
    // or a server key.
    user->idToken.clear();
    user->uid.clear();
    user->publicKey.clear();
    return true;
}

bool ScreenDriver::signIn() {
    bool answered = false;
    bool ok = false;
    Server::getServer()->loginWith(User::getUser(), [&](bool success, const std::string&) {
        answered = true;
        ok = success;
    });
    // Both halves are needed: waitUntil also returns true for a login that was answered with a
    // failure.
    return waitUntil([&] { return answered; }, 15) && ok;
}

} // namespace screen_test

namespace screen_test {

// Returns the codes in the order they were stored, or an empty list when no server runs, so a wait
// for an event then simply times out.
std::vector<std::string> ScreenDriver::serverEvents() {
    std::vector<std::string> codes;
    if (server_ == nullptr) {
        return codes;
    }
    server_->withDatabase([&](devserver::Database& db) {
        for (const auto& row : db.rows("SELECT code FROM events ORDER BY id")) {
            codes.push_back(row.text(0));
        }
        return 0;
    });
    return codes;
}

bool ScreenDriver::waitForEvent(const std::string& code, double seconds) {
    // Reads the whole table again on each frame. An event stored before the call counts too, so
    // waiting for a second event with the same code would return at once.
    return waitUntil(
        [&] {
            for (const std::string& c : serverEvents()) {
                if (c == code) {
                    return true;
                }
            }
            return false;
        },
        seconds);
}

} // namespace screen_test
