// Where the engine hands control to the game: start-up (search paths, view, frame interval, design
// resolution, content scale, first scene, the launch report) and the background/foreground switch of the
// frame loop. The desktop host makes one and calls these in order.
#pragma once

#include "app/AppHost.h"

#include <string>
#include <vector>

class ContainerScene;

class AppDelegate {
  public:
    static constexpr const char* kTitle = "Slice Spin";
    static constexpr float kDesignWidth = 375;
    static constexpr float kDesignHeight = 812;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    // The resource folders, the whole list in lookup order.
    static const std::vector<std::string>& searchPaths();
    // Asked by the host before it creates the surface.
    static AppHost::SurfaceAttributes surfaceAttributes() { return {}; }
    // The content scale for a frame this many pixels high: the small, medium or large reference size
    // (480 × 320, 1024 × 768, 2048 × 1536) by strict comparison of the height with 320 and 768, then
    // min(reference height / 812, reference width / 375).
    static float contentScaleForFrameHeight(float heightPixels);

    explicit AppDelegate(AppHost& host) : host_(host) {}
    virtual ~AppDelegate() = default;

    // Runs start-up once; false when the view could not be made or the first scene failed.
    bool applicationDidFinishLaunching();
    // The frame loop stops (no drawing, actions or schedules advance) and starts again; nothing else.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Fills the navigator's routes and the home screen's modal screens with the scenes and screens
    // that exist (start-up does this before the first scene).
    static void installRoutes();

  protected:
    // The first scene: the loading scene.
    virtual ContainerScene* createFirstScene();

  private:
    AppHost& host_;
};
