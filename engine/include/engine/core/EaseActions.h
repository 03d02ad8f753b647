// Easing: wrappers that run an interval action with a reshaped progress curve.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Action.h"

namespace engine {

// Base of the wrappers: same duration as the inner action; update(t) passes ease(t) on.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    bool initWithAction(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

// t^(1/rate): fast start, slow end (rate 1 is linear).
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override; // an EaseIn of the reversed action, same rate
    float getRate() const { return rate_; }

  private:
    float rate_ = 1;
};

// t^rate: slow start, fast end.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override; // an EaseOut of the reversed action, same rate
    float getRate() const { return rate_; }

  private:
    float rate_ = 1;
};

// -(cos(pi t) - 1) / 2: slow at both ends.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;
};

} // namespace engine
