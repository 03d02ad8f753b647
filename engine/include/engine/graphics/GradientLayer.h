// A rectangle shaded linearly from a start colour to an end colour along a direction vector:
// (0, -1) puts the start colour at the top and the end colour at the bottom.
#pragma once

#include "engine/graphics/ColorLayer.h"

namespace engine {

class GradientLayer : public ColorLayer {
  public:
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Vec2& direction = {0, -1});
    using ColorLayer::init;
    bool init(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setStartColor(const Color4B& c) { start_ = c; }
    void setEndColor(const Color4B& c) { end_ = c; }
    const Color4B& getStartColor() const { return start_; }
    const Color4B& getEndColor() const { return end_; }
    // A zero vector keeps the previous direction.
    void setVector(const Vec2& direction);
    const Vec2& getVector() const { return direction_; }

  protected:
    void cornerColors(Color4B out[4]) const override;

  private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0, -1};
};

} // namespace engine
