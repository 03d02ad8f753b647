// The screen driver: what every screen test uses to run a screen as the player meets it.
//
//   screen_test::ScreenDriver screen;                 // 375 × 812 frame; ScreenDriver({720, 1280}) etc.
//   ContainerScene* scene = screen.runScene();        // a plain ContainerScene, or the scene given
//   ContainerScene::showNode(BackWindow::create(true));
//   screen.step();                                    // one frame of 1/60 s on the virtual clock
//   ASSERT_TRUE(screen.tap(screen.find("yesButton"))); // touch began and ended at its world centre
//   screen.tapAndMoveAway(node);                       // began inside, moved away, ended outside
//   screen.type("hello");                              // typed into the focused text field
//   screen.pullPastBottom(list);                       // an overscroll at the end of a list
//   screen.waitUntil([&] { return done; });            // frames stepped, main queue and HTTP pumped
//   screen.drawnTexts();                               // texts of the labels drawn in the last frame
//   screen.startServer();  screen.signIn();            // the development server on loopback
//
// It sets the real resources up (the source tree's resources/, the game's search paths, the font
// mapping), the 375 × 812 design resolution over the frame size given, a writable folder and settings
// store of its own (removed afterwards), and a recording renderer so every step draws. Nodes are found
// by name, tag or the text of a label, depth first over the running scene. Touches go through the
// director's event dispatcher, exactly as the host's mouse does.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class ContainerScene;

namespace engine {
class Node;
class ScrollView;
} // namespace engine

namespace devserver {
class DevServer;
struct Options;
} // namespace devserver

namespace screen_test {

class ScreenDriver {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit ScreenDriver(engine::Size framePixels = {375, 812});
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Runs the scene (a new plain ContainerScene when null) and steps one frame; returns it.
    ContainerScene* runScene(ContainerScene* scene = nullptr);
    // The running scene when it is a ContainerScene.
    ContainerScene* scene() const;

    // Frames of 1/60 s on the virtual clock (each drains the main queue and draws).
    void step(int frames = 1);
    // As many frames as cover `seconds` (rounded up).
    void advance(double seconds);

    // Depth first over the running scene; null when none matches.
    engine::Node* find(const std::string& name) const;
    engine::Node* findByTag(int tag) const;
    // A label (engine label or kp label) whose text is exactly this, or a button whose title is.
    engine::Node* findByText(const std::string& text) const;
    std::vector<engine::Node*> findAll(const std::function<bool(engine::Node*)>& match) const;
    template <class T> T* findAs(const std::string& name) const { return dynamic_cast<T*>(find(name)); }

    // The node's centre in world space.
    static engine::Vec2 worldCentre(const engine::Node* node);
    // On stage, visible with every ancestor, and not fully transparent.
    static bool isShown(const engine::Node* node);

    // Touch began and ended at the node's world centre; false (nothing sent) for a null node or one
    // off stage.
    bool tap(engine::Node* node);
    // Began at the centre, moved by `away`, ended there: a press that must not count as a tap.
    bool tapAndMoveAway(engine::Node* node, engine::Vec2 away = {0, 300});
    void tapAt(engine::Vec2 world);
    void touchBegan(engine::Vec2 world, int id = 1);
    void touchMoved(engine::Vec2 world, int id = 1);
    void touchEnded(engine::Vec2 world, int id = 1);
    // A drag in `moves` steps, one frame apart, then the touch ends (lists, scroll views).
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10);
    // A list jumped to its bottom, dragged 150 up from its centre and let go, then frames until its
    // bounce back has finished (at most 3 s): the overscroll that asks a paged list for its next page.
    void pullPastBottom(engine::ScrollView* list);

    // Typing into the focused text field (nothing happens when none is focused).
    void type(const std::string& utf8);
    void pressReturn();
    void backspace();

    // Steps frames until the condition holds; false when `seconds` of real time passed first.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 10);

    // What the last frame drew.
    const engine::RecordingRenderer& drawn() const { return recorder_; }
    // The texts of the labels whose images the last frame drew.
    std::vector<std::string> drawnTexts() const;
    bool wasDrawn(const std::string& text) const;

    // The development server on free loopback ports, and the game's client configured for it (as
    // `--config` would). `tweak` adjusts the server's options (force update, bonuses).
    bool startServer(std::string* error = nullptr,
                     const std::function<void(devserver::Options&)>& tweak = {});
    devserver::DevServer* server() const { return server_.get(); }
    // A guest sign-in against it; true when the login answered ok.
    bool signIn();
    // The analytics events the server has recorded so far, oldest first (their event codes).
    std::vector<std::string> serverEvents();
    // Waits (pumping) until the server has recorded this event; false after `seconds`.
    bool waitForEvent(const std::string& code, double seconds = 10);

    // The folder of this driver's writable files.
    const std::filesystem::path& dataDir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    engine::RecordingRenderer recorder_;
    std::ostringstream serverLog_;
    std::unique_ptr<devserver::DevServer> server_;
};

} // namespace screen_test
