/*
 * Sets up the drawing target for the chosen mode, hands it to the director and takes it down
 * again. Creation builds the SDL objects from the outside in (video, window, renderer, then the
 * engine's wrapper around it), and the destructor undoes them in reverse. Frame sizes for all
 * modes go through one helper, which also updates the text scale. In a window, a frame is drawn,
 * saved if wanted and then presented, in that order.
 */
#include "HostView.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"

#include <SDL_image.h>
#include <algorithm>

namespace {
constexpr float kDesignW = 375, kDesignH = 812;
// Exactly twice the design size of 375 by 812, so the default frame keeps the design's aspect.
constexpr int kDefaultOffscreenW = 750, kDefaultOffscreenH = 1624;
constexpr engine::Color4B kClear{0, 0, 0, 255};
// Under the address sanitizer the video drivers (GL, D-Bus) stay loaded until the process ends: what
// they keep for the process then stays reachable instead of being reported as leaks from unloaded code.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepDriversLoaded = true;
#else
constexpr bool kKeepDriversLoaded = false;
#endif
} // namespace

// Just stores the wishes; createView makes the SDL objects and can report failure. A width or
// height of 0 asks for a default size.
HostView::HostView(HostOptions::Mode mode, int width, int height, SurfaceAttributes surface)
    : mode_(mode), width_(width), height_(height), surface_(surface) {}

HostView::~HostView() {
    auto& director = engine::Director::getInstance();
    // The director holds a plain pointer to this renderer, so it is cleared before the object
    // goes. If the director has another renderer or none by now, that choice is left alone.
    if (director.getRenderer() == renderer_.get()) {
        director.setRenderer(nullptr);
    }
    // The wrapper draws through an SDL renderer owned by the off-screen target or by this view, so
    // it goes before either of them. The window goes after its renderer.
    renderer_.reset();
    offscreen_.reset();
    if (windowRenderer_ != nullptr) {
        SDL_DestroyRenderer(windowRenderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (ownsVideo_ && !kKeepDriversLoaded) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Height leads: a usable area of 1920 by 1040 gives 936 high and 432 wide. If that is too wide,
// width leads instead: with 400 usable, the width is 360 and the height 780. A usable width of 0
// means unknown and skips the width test.
void HostView::fitWindowToScreen(int usableW, int usableH, int& w, int& h) {
    h = std::max(200, usableH * 9 / 10);
    w = static_cast<int>(h * kDesignW / kDesignH + 0.5f);
    if (usableW > 0 && w > usableW * 9 / 10) {
        w = std::max(100, usableW * 9 / 10);
        h = static_cast<int>(w * kDesignH / kDesignW + 0.5f);
    }
}

// Returns true at once when the view already exists. On failure it returns false with the reason
// in error_, and the destructor releases what was made up to then.
bool HostView::createView(const std::string& title) {
    if (created_) {
        return true;
    }
    if (mode_ == HostOptions::Mode::Headless) {
        // No renderer is made here, but the director still needs a frame size for its layout and
        // coordinates.
        installFrameSize(width_ > 0 ? width_ : kDefaultOffscreenW,
                         height_ > 0 ? height_ : kDefaultOffscreenH);
        created_ = true;
        return true;
    }
    if (mode_ == HostOptions::Mode::Offscreen) {
        const int w = width_ > 0 ? width_ : kDefaultOffscreenW;
        const int h = height_ > 0 ? height_ : kDefaultOffscreenH;
        offscreen_ = engine::OffscreenTarget::create(w, h, &error_);
        if (offscreen_ == nullptr) {
            return false;
        }
        renderer_ = std::make_unique<engine::SdlRenderer>(offscreen_->renderer());
    } else {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                error_ = std::string("no video: ") + SDL_GetError();
                return false;
            }
            // Remembered so that the destructor shuts video down only if this view started it, not
            // under another user of SDL.
            ownsVideo_ = true;
        }
        int w = width_, h = height_;
        // Both sizes are needed; if one is missing, both are worked out from the screen.
        if (w <= 0 || h <= 0) {
            SDL_Rect usable{0, 0, 0, 812};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
                // When the display gives no bounds, a height of 900 is assumed and the width stays
                // unknown, which leads to a window 374 wide and 810 high.
                usable = {0, 0, 0, 900};
            }
            fitWindowToScreen(usable.w, usable.h, w, h);
        }
        // Asked for before the window exists; a GL renderer's surface is made with them.
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface_.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface_.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface_.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface_.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface_.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface_.stencil);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, surface_.multisamples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, surface_.multisamples);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            error_ = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 120, 200);
        // Vertical sync where the driver gives it; the frame pacer checks that presents really wait.
        windowRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Provisional: an accelerated renderer was asked for vertical sync, and the renderer's own
        // flags decide below. The software fallback leaves this false.
        vsync_ = windowRenderer_ != nullptr;
        if (windowRenderer_ == nullptr) {
            engine::logInfo(std::string("Host: no accelerated renderer (") + SDL_GetError() +
                            "); drawing in software");
            windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (windowRenderer_ == nullptr) {
            error_ = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(windowRenderer_, &info) == 0) {
            engine::logInfo(std::string("Host: drawing with the ") + info.name + " renderer");
            // Can only withdraw the claim, not raise it. If the query fails, the provisional value
            // stands.
            vsync_ = vsync_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
        renderer_ = std::make_unique<engine::SdlRenderer>(windowRenderer_);
    }
    renderer_->setClearColor(kClear);
    engine::Director::getInstance().setRenderer(renderer_.get());
    created_ = true;
    // The first size takes the same path as later resizes; the target or window renderer must
    // exist by now.
    sizeChanged();
    return true;
}

// Uses the renderer's output size in pixels, not the window's size, as the two differ on
// high-density screens. An empty or failed size is ignored and the previous one stays. In headless
// mode this does nothing.
void HostView::sizeChanged() {
    if (offscreen_ != nullptr) {
        installFrameSize(offscreen_->width(), offscreen_->height());
    } else if (windowRenderer_ != nullptr) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(windowRenderer_, &w, &h) == 0 && w > 0 && h > 0) {
            installFrameSize(w, h);
        }
    }
}

// The size is set before the scale is read back, so the labels get the scale of the new frame.
void HostView::installFrameSize(int pixelsW, int pixelsH) {
    auto& director = engine::Director::getInstance();
    director.setFrameSize({static_cast<float>(pixelsW), static_cast<float>(pixelsH)});
    // Text is rasterised at the frame's own pixel density so it stays sharp at any size.
    engine::Label::setRasterScale(director.getFrameScale());
}

double HostView::displayInterval() const {
    SDL_DisplayMode mode{};
    // Without a window, or when SDL cannot tell the window's display (a negative index), the first
    // display is asked. A rate of 60 gives about 0.0167 s.
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 0;
    }
    return 1.0 / mode.refresh_rate;
}

void HostView::stopVsync() {
    if (windowRenderer_ != nullptr && vsync_) {
        SDL_RenderSetVSync(windowRenderer_, 0);
        vsync_ = false;
    }
}

void HostView::present() {
    if (windowRenderer_ != nullptr) {
        SDL_RenderPresent(windowRenderer_);
    }
}

// An off-screen target writes its own file. In a window the pixels are copied into a surface of
// the same 32-bit format and saved; each step runs only if the one before succeeded. Headless mode
// has no surface and so returns false. `error` may be null.
bool HostView::saveFrame(const std::string& path, std::string* error) const {
    if (offscreen_ != nullptr) {
        return offscreen_->savePng(path, error);
    }
    int w = 0, h = 0;
    SDL_Surface* shot = nullptr;
    if (windowRenderer_ != nullptr && SDL_GetRendererOutputSize(windowRenderer_, &w, &h) == 0) {
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    // Read back before the frame is presented: afterwards the back buffer's content is undefined.
    bool ok = shot != nullptr &&
              SDL_RenderReadPixels(windowRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok && error != nullptr) {
        *error = "cannot write " + path + ": " + SDL_GetError();
    }
    // SDL accepts a null surface here, so the failure path needs no separate case.
    SDL_FreeSurface(shot);
    return ok;
}

// Scales window units to pixels before the director converts them: in a window of 375 by 812 with
// 750 by 1624 pixels, (100, 200) becomes (200, 400). Without a window the point is taken as pixels
// already.
engine::Vec2 HostView::windowToWorld(int x, int y) const {
    float px = static_cast<float>(x), py = static_cast<float>(y);
    if (window_ != nullptr && windowRenderer_ != nullptr) {
        // Window coordinates and pixels differ on high-density screens.
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(windowRenderer_, &pw, &ph);
        if (ww > 0 && wh > 0) {
            px = px * pw / ww;
            py = py * ph / wh;
        }
    }
    return engine::Director::getInstance().pixelToWorld({px, py});
}
