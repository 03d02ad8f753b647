// Moving a node: MoveBy a relative offset, MoveTo an absolute position (in the parent's space).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

namespace engine {

// Moves by `delta`. Other code (or another action) that moves the node meanwhile is added on top rather
// than overridden, so a zero move-by works as a pause that leaves the position alone.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Moves from the position the node has when the action starts to `end`, ending exactly there.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& end);
    bool init(float duration, const Vec2& end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

  private:
    Vec2 end_;
    Vec2 start_;
};

} // namespace engine
