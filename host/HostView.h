// The view the game draws into on the desktop: a resizable portrait window with an SDL renderer, an
// off-screen target of a fixed size, or (headless) no drawing at all. It installs itself as the
// director's renderer and keeps the director's frame size equal to the real pixels.
#pragma once

#include "HostOptions.h"
#include "app/AppHost.h"
#include "engine/base/Geometry.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <memory>
#include <string>

class HostView : public AppHost {
  public:
    // `surface`: the drawing-surface attributes the game asks for, applied to the window's GL surface.
    HostView(HostOptions::Mode mode, int width, int height, SurfaceAttributes surface = {});
    ~HostView() override;

    bool hasView() const override { return created_; }
    bool createView(const std::string& title) override;
    const std::string& lastError() const { return error_; }

    // Window mode: the window's size changed; the director gets the new pixel size.
    void sizeChanged();
    // Window mode: shows the frame just drawn.
    void present();
    // Whether the window's renderer presents in step with the display's vertical sync (as asked; the
    // driver may still not wait), and turning that off.
    bool vsync() const { return vsync_; }
    void stopVsync();
    // Seconds per refresh of the window's display; 0 when the display does not say.
    double displayInterval() const;
    // Writes the frame just drawn (window mode: before it is presented) as a PNG file.
    bool saveFrame(const std::string& path, std::string* error) const;
    // A point in window coordinates (mouse events) in the director's world space.
    engine::Vec2 windowToWorld(int x, int y) const;

    SDL_Window* window() const { return window_; }
    engine::SdlRenderer* renderer() const { return renderer_.get(); }
    engine::OffscreenTarget* offscreen() const { return offscreen_.get(); }

    // The window size for a screen: the design aspect (375 × 812), 90 % of the usable height.
    static void fitWindowToScreen(int usableW, int usableH, int& w, int& h);

  private:
    void installFrameSize(int pixelsW, int pixelsH);

    HostOptions::Mode mode_;
    int width_, height_;
    SurfaceAttributes surface_;
    bool created_ = false;
    bool ownsVideo_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<engine::OffscreenTarget> offscreen_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};
