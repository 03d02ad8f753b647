// The action hierarchy: an Action changes a node over time, one step per frame; a FiniteTimeAction
// has a duration; an ActionInterval maps its elapsed time to a progress 0..1 and calls update(); an
// ActionInstant does its work in one step. Composite actions drive their children through update().
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // The node the action runs on; null before it starts and after it stops.
    Node* getTarget() const { return target_; }

    virtual bool isDone() const = 0;
    // Begins a run on `target`, reading the node's current state as the starting point.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the run (also called when the action is removed early).
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at progress 0..1 (ease wrappers may pass their eased value).
    virtual void update(float progress) { (void)progress; }

    // A fresh, autoreleased copy that has not started.
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased); null when it has no reverse (the absolute
    // actions: move-to, rotate-to, scale-to, fade-to, Bézier-to).
    virtual Action* reverse() const = 0;

  protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

  protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
  public:
    // Final and inline: composites and the repeat ask it of every child every frame.
    bool isDone() const final { return elapsed_ + kTimeEpsilon >= duration_; }
    void startWithTarget(Node* target) override;
    // elapsed += dt, then update(elapsed / duration clamped to 0..1).
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

  protected:
    // Float frame times summed in double land a hair short of round durations (0.7f is below 0.7); an
    // action is finished within this much of its end.
    static constexpr double kTimeEpsilon = 1e-6;
    // A negative duration counts as 0.
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

  protected:
    bool done_ = false;
};

} // namespace engine
