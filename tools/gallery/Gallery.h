// The gallery of the game's screens: each screen family registers its pictures in a file of its own
// under tools/gallery/screens/ with a static gallery::Registrar, and the gallery program draws every
// entry off-screen (at 375 × 812 unless the entry names another frame size) with the real renderer into
// docs/screens/<name>.png, with an index page.
//
//   static const gallery::Registrar kBackWindow{{"prompts_back_window_quit", "BackWindow: the quit prompt",
//       [](gallery::Stage& stage) { ContainerScene::showNode(BackWindow::create(true)); }}};
//
// Each entry starts from a fresh plain ContainerScene (running), fresh settings (coins 1280, diamonds
// 360, level 7) and a fixed random seed; it builds what it shows, may run its own scene, and the gallery
// then lets `settle` seconds pass on the virtual clock before it takes the picture.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ContainerScene;

namespace devserver {
class DevServer;
}

namespace gallery {

class Stage {
  public:
    Stage();
    ~Stage();
    // The scene running now (a plain ContainerScene unless the entry ran another).
    ContainerScene* scene() const;
    void runScene(ContainerScene* scene);
    // Frames of 1/60 s on the virtual clock.
    void advance(double seconds);
    // Frames of 1/60 s with real time passing between them (the server answers and downloads arrive
    // in real time; the virtual clock only steps) until `done` holds; false when `seconds` of real
    // time passed first.
    bool waitFor(const std::function<bool()>& done, double seconds = 10);
    engine::Vec2 visibleOrigin() const;
    engine::Size visibleSize() const;
    // The dark backdrop of the feature scenes over the visible area, behind the entry's nodes.
    void addDarkBackdrop();
    // The development server on loopback, for entries that show server data (started once per entry).
    bool startServer();
    // The server started and a new guest of it signed in; false when either failed.
    bool signInGuest();
    devserver::DevServer* server() const { return server_.get(); }

  private:
    std::unique_ptr<devserver::DevServer> server_;
    std::string dir_;
};

struct Entry {
    std::string name;    // the picture's file name, without ".png"
    std::string caption; // one line for the index page
    std::function<void(Stage& stage)> build;
    double settle = 0.5;          // seconds run before the picture is taken
    engine::Size frame{375, 812}; // the picture's size in pixels (the design area covers it)
};

// Every registered entry, sorted by name.
std::vector<Entry> entries();

struct Registrar {
    explicit Registrar(Entry entry);
};

} // namespace gallery
