/*
 * Runs the frame: it holds the running scene, drives timers, actions and physics, and converts
 * between pixels and world coordinates. Each step first runs the tasks posted to the main queue,
 * then advances the scene, drains the autorelease pool and draws last. A scene can be replaced in
 * the middle of a step; the old one stays alive at least until that drain. Drawing collects
 * commands first and sends them to the renderer only if they may differ from the last ones sent.
 */
#include "engine/core/Director.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/CommandQueue.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes still alive at exit reach the director from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : commands_(std::make_unique<CommandQueue>()), scheduler_(new Scheduler()), actions_(new ActionManager()),
      events_(new EventDispatcher()) {
    updateFit();
}

Director::~Director() {
    delete events_;
    delete actions_;
    delete scheduler_;
}

void Director::setFrameSize(Size pixels) {
    // The negated tests refuse NaN too. A zero design size would make updateFit divide by zero,
    // and a zero frame size would leave a scale of 0 or a distorted fit.
    if (!(pixels.width > 0) || !(pixels.height > 0)) {
        logWarning("Director: frame size must be positive; ignored");
        return;
    }
    frameSize_ = pixels;
    updateFit();
}

void Director::setDesignResolution(Size design) {
    if (!(design.width > 0) || !(design.height > 0)) {
        logWarning("Director: design resolution must be positive; ignored");
        return;
    }
    design_ = design;
    updateFit();
}

void Director::updateFit() {
    // No border: the larger of the two axis ratios, so the design area covers the whole frame.
    scale_ = std::max(frameSize_.width / design_.width, frameSize_.height / design_.height);
    // A 960x640 design on a 1920x1080 frame has ratios 2 and 1.6875, so the scale is 2, the
    // visible size 960x540 and the origin (0, 50): 50 units are cut off at the top and at the
    // bottom.
    visibleSize_ = {frameSize_.width / scale_, frameSize_.height / scale_};
    visibleOrigin_ = {(design_.width - visibleSize_.width) / 2, (design_.height - visibleSize_.height) / 2};
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0 && std::isfinite(factor)) {
        contentScale_ = factor;
    }
}

void Director::setFrameInterval(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) {
        frameInterval_ = seconds;
    }
}

void Director::runWithScene(Scene* scene) {
    if (running_ != nullptr) {
        replaceScene(scene);
        return;
    }
    if (scene == nullptr) {
        logWarning("Director: runWithScene(null) ignored");
        return;
    }
    scene->retain();
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logWarning("Director: replaceScene(null) ignored");
        return;
    }
    if (scene == running_) {
        return;
    }
    // Retained before the old scene exits, whose code might release the last other reference to
    // the new one.
    scene->retain();
    Scene* old = running_;
    // While the old scene exits and cleans up, there is no running scene.
    running_ = nullptr;
    if (old != nullptr) {
        events_->cancelAllTouches();
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
        // Released with the frame's pool: the old scene's code that asked for this may still be running.
        old->autorelease();
        // Makes step call the callback after the pool has been drained, when the reference held on
        // the old scene is gone.
        sceneWasLeft_ = true;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::step(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    // Runs even when the loop is stopped, so posted tasks are still served then.
    MainQueue::shared().drain();
    actionsRan_ = false;
    if (loopRunning_) {
        scheduler_->update(dt);
        // Keeps the scene and its physics stepper usable if an action replaces it during the loop.
        RefPtr<Scene> hold(running_);
        const bool physics = hold && hold->getPhysicsStepper() != nullptr;
        const float sub = physics ? hold->getPhysicsSubStep() : 0;
        // Bounded, so a huge step (a test's jump in time) cannot turn into an endless loop.
        const int steps = sub > 0 && dt > sub ? static_cast<int>(std::min(std::ceil(dt / sub), 1000.0f)) : 1;
        // A dt of 0.05 with a sub-step of 0.02 makes 3 steps of about 0.0167. Past the bound the
        // steps grow instead: a dt of 100 gives 1000 steps of 0.1.
        const float each = dt / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            // The update stands on the left of the || so that it runs in every sub-step, not just
            // until one reports true.
            actionsRan_ = actions_->update(each) || actionsRan_;
            // An action may have replaced the scene: the rest of the frame belongs to the new one.
            if (running_ != hold.get()) {
                break;
            }
            if (physics) {
                hold->getPhysicsStepper()->step(each);
            }
        }
    }
    AutoreleasePool::current().drain();
    if (sceneWasLeft_) {
        // Cleared before the callback, so a scene change made inside it is reported by the next
        // step.
        sceneWasLeft_ = false;
        if (sceneLeft_) {
            sceneLeft_();
        }
    }
    frameDrawn_ = false;
    if (loopRunning_) {
        draw();
        ++frames_;
        totalTime_ += dt;
    }
}

void Director::setRenderer(Renderer* renderer) {
    // A different renderer has not received the last frame, so an unchanged scene must still be
    // sent to it.
    if (renderer != renderer_) {
        commands_->forgetLastFlushed();
    }
    renderer_ = renderer;
}

void Director::setNeedsRedraw() {
    commands_->forgetLastFlushed();
}

void Director::draw() {
    if (renderer_ == nullptr) {
        return;
    }
    commands_->beginFrame(frameInfo());
    if (running_ != nullptr) {
        running_->visit(*commands_, AffineTransform::identity());
    }
    // A frame in which actions ran has moved: drawn at once, without comparing it with the last.
    if (!actionsRan_ && commands_->sameAsLastFlushed()) {
        // Nothing reaches the renderer, and frameDrawn_ stays false to tell that this frame was
        // skipped.
        commands_->discard();
        ++stillFrames_;
        return;
    }
    commands_->flush(*renderer_);
    frameDrawn_ = true;
}

FrameInfo Director::frameInfo() const {
    return FrameInfo{frameSize_, visibleOrigin_, visibleSize_, scale_};
}

Vec2 Director::pixelToWorld(Vec2 pixel) const {
    // Pixels count down from the top, world units up from the bottom. With a 1920x1080 frame,
    // scale 2 and origin (0, 50), pixel (0, 0) becomes (0, 590) and pixel (0, 1080) becomes (0,
    // 50).
    return {visibleOrigin_.x + pixel.x / scale_, visibleOrigin_.y + (frameSize_.height - pixel.y) / scale_};
}

Vec2 Director::worldToPixel(Vec2 world) const {
    return {(world.x - visibleOrigin_.x) * scale_, frameSize_.height - (world.y - visibleOrigin_.y) * scale_};
}

void Director::reset() {
    events_->cancelAllTouches();
    if (running_ != nullptr) {
        Scene* old = running_;
        running_ = nullptr;
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
        // Released at once rather than through the pool, so reset must not be called from code of
        // the scene itself.
        old->release();
    }
    // Comes after the scene's own cleanup and clears what is left, such as actions on nodes
    // outside the scene.
    actions_->removeAllActions();
    scheduler_->unscheduleEverything();
    events_->removeAllListeners();
    events_->setEnabled(true);
    scheduler_->setTimeScale(1);
    frameSize_ = kDefaultDesignResolution;
    design_ = kDefaultDesignResolution;
    updateFit();
    contentScale_ = 1;
    frameInterval_ = 1.0 / 60.0;
    loopRunning_ = true;
    frames_ = 0;
    stillFrames_ = 0;
    frameDrawn_ = false;
    sceneWasLeft_ = false;
    sceneLeft_ = nullptr;
    totalTime_ = 0;
    renderer_ = nullptr;
    commands_->forgetLastFlushed();
}

} // namespace engine
