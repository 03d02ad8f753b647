// The one director: owns the running scene, the design resolution and its fit to the frame, the frame
// loop switch, and the scheduler, action manager and event dispatcher of the main thread. One frame step
// drains the main queue, runs the scheduler, the actions and the scene's physics, drains the autorelease
// pool and draws the scene through the renderer (its commands ordered by global z). A frame in which
// no action ran and whose commands would draw exactly the picture drawn last is not handed to the
// renderer at all: a still screen costs the walk of its tree, not its drawing and presenting.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class CommandQueue;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
  public:
    static constexpr Size kDefaultDesignResolution{375, 812};

    static Director& getInstance();

    // The view's size in pixels.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // No-border fit: the design area is scaled uniformly until it covers the frame; what sticks out on
    // one axis is cropped evenly on both sides.
    void setDesignResolution(Size design);
    Size getDesignResolution() const { return design_; }
    // The part of the design area that the frame shows, in design points.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    // Pixels per design point.
    float getFrameScale() const { return scale_; }
    // Texture pixels per design point for the resources chosen (kept for the graphics module).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScale_; }
    // Seconds between frames that the host aims for (1/60 by default).
    void setFrameInterval(double seconds);
    double getFrameInterval() const { return frameInterval_; }

    // The first scene; with a scene already running it is a replace.
    void runWithScene(Scene* scene);
    // At once: the running scene leaves the stage and is cleaned up, then the new one enters. The old
    // scene is released at the end of the frame, so code of the old scene that asked for the change
    // finishes safely.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // Called once a scene that was replaced has been released (after the autorelease drain of the step
    // that follows the replace): the moment to drop what only that scene used.
    void setSceneLeftHandler(std::function<void()> handler) { sceneLeft_ = std::move(handler); }

    // While stopped, a frame step advances nothing (no schedules, actions, physics or drawing); work
    // posted to the main thread still runs and the autorelease pool is still drained.
    void stopFrameLoop() { loopRunning_ = false; }
    void startFrameLoop() { loopRunning_ = true; }
    bool isFrameLoopRunning() const { return loopRunning_; }

    // One frame with the given time step (negative or not-a-number counts as 0). A host that measures dt
    // by the wall clock restarts its measurement when it starts the loop again, so that the time spent
    // stopped is not replayed.
    void step(float dt);
    std::uint64_t getFrameCount() const { return frames_; }
    // Whether the last step handed a frame to the renderer (false for a still frame, one in which no
    // action ran that would have drawn the same picture as the frame before, and for a stopped loop);
    // a window presents only the frames drawn.
    bool wasFrameDrawn() const { return frameDrawn_; }
    // Steps whose frame was still and therefore not drawn.
    std::uint64_t getStillFrameCount() const { return stillFrames_; }
    // The next frame is drawn even if nothing in it changed: the picture shown was lost (a window
    // uncovered or resized) or is about to be read back.
    void setNeedsRedraw();
    // Total dt of the steps that advanced (virtual clock of the frame loop).
    double getTotalTime() const { return totalTime_; }

    // Null: draw nothing (headless). The renderer is not owned.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }

    // Design points to pixels for the renderer.
    FrameInfo frameInfo() const;
    // A point of the frame in pixels (y down, as windows report the mouse) to world space, and back.
    Vec2 pixelToWorld(Vec2 pixel) const;
    Vec2 worldToPixel(Vec2 world) const;

    // For tests: drops the scene, every schedule, action, listener, pending touch and the scene-left
    // handler, and restores
    // the default frame, design resolution, scale factor, frame interval and a running frame loop.
    void reset();

  private:
    Director();
    ~Director();
    void updateFit();
    void draw();

    Size frameSize_ = kDefaultDesignResolution;
    Size design_ = kDefaultDesignResolution;
    Size visibleSize_ = kDefaultDesignResolution;
    Vec2 visibleOrigin_;
    float scale_ = 1;
    float contentScale_ = 1;
    double frameInterval_ = 1.0 / 60.0;
    Scene* running_ = nullptr; // retained
    bool loopRunning_ = true;
    std::uint64_t frames_ = 0;
    std::uint64_t stillFrames_ = 0;
    bool frameDrawn_ = false;
    bool actionsRan_ = false; // in this step: the frame moved
    double totalTime_ = 0;
    Renderer* renderer_ = nullptr;
    std::function<void()> sceneLeft_;
    bool sceneWasLeft_ = false;
    std::unique_ptr<CommandQueue> commands_; // the frame being drawn, ordered by global z
    Scheduler* scheduler_;
    ActionManager* actions_;
    EventDispatcher* events_;
};

} // namespace engine
