// A screen played as a list of steps, one a decision (tap this, type that, pull the list), then left
// by its own way out. The steps are made when the screen is entered and go on where they were when a
// window the screen opened closes again; a new screen of the same kind starts them afresh.
#pragma once

#include "autoplay/Finger.h"
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/ScreenPolicy.h"
#include "autoplay/policies/Leave.h"

#include <engine/base/Ref.h>
#include <engine/core/Node.h>
#include <engine/core/Scene.h>
#include <functional>
#include <vector>

namespace autoplay {

class StepPolicy : public ScreenPolicy {
  public:
    using Step = std::function<void(Play&, const Front&)>;

    void act(Play& play, const Front& front) override {
        engine::Node* owner = screenNode(front);
        if (owner != owner_.get()) {
            owner_ = engine::RefPtr<engine::Node>(owner); // held while on stage: its address is not reused
            steps_ = steps(play, front);
            next_ = 0;
            attempt_ = 0;
            play.pause(settle());
            return;
        }
        if (next_ < steps_.size()) {
            steps_[next_++](play, front);
        } else {
            leave(play, front, ++attempt_);
        }
        play.progressed();
        play.pause(gap());
    }

    void forgetLeftScreens() override {
        // Off stage for good (a window over the screen keeps it on stage): a screen that comes next,
        // even at the same address, is then a new one.
        if (owner_ && !owner_->isRunning()) {
            owner_.reset();
        }
    }

  protected:
    // The screen's own node: its modal window, or its scene.
    static engine::Node* screenNode(const Front& front) {
        return front.modal != nullptr ? front.modal : static_cast<engine::Node*>(front.scene);
    }
    // A step that taps the shown node of that name on the screen (nothing when there is none).
    static Step tapStep(const char* name) {
        return [name](Play&, const Front& front) {
            Finger::tap(SceneReader::findShown(name, screenNode(front)));
        };
    }

    // The steps for this visit of the screen.
    virtual std::vector<Step> steps(Play& play, const Front& front) = 0;
    // Leaving once the steps are done; by default the screen's close, NO or back-home button, else
    // the phone's back button (chosen at random between them on the first try).
    virtual void leave(Play& play, const Front&, int attempt) {
        leaveScreen(attempt == 1 && play.chance(0.3) ? 2 : attempt);
    }
    virtual double settle() const { return 1; } // seconds before the first step
    virtual double gap() const { return 1; }    // seconds between steps

  private:
    engine::RefPtr<engine::Node> owner_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int attempt_ = 0;
};

} // namespace autoplay
