// Moving a node along a cubic Bézier curve that starts at the node's position when the action starts.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

namespace engine {

struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// The curve's point at t for the four points p0..p3.
Vec2 cubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

// Points relative to the start. Like MoveBy, movement by others meanwhile is added on top.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve travelled backwards from its end.
    BezierBy* reverse() const override;

  private:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// Points in the parent's space; the curve runs from the node's own position and ends exactly at `end`.
class BezierTo : public ActionInterval {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

  private:
    BezierConfig config_;
    Vec2 start_;
};

} // namespace engine
