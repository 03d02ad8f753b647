// Turning a node (degrees, positive clockwise): RotateBy an angle, RotateTo an absolute angle by the
// short way.
#pragma once

#include "engine/core/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaAngle);
    bool init(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float delta_ = 0;
    float start_ = 0;
};

// The start is the node's current angle modulo 360 (keeping its sign); the difference to the target
// is corrected once: above 180 it loses 360, below -180 it gains 360. A target many turns away thus
// still turns many turns (the wheel's backward spin relies on it).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    // The angle this run starts from and the turn it makes (valid after startWithTarget).
    float getStartAngle() const { return start_; }
    float getDeltaAngle() const { return diff_; }
    // The rule above, for a start angle and a target.
    static float turnFor(float startAngle, float targetAngle, float* normalizedStart = nullptr);

  private:
    float angle_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

} // namespace engine
