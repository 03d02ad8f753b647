// A three-part image that stretches only its middle: caps at top and bottom (vertical, every use in the
// game) or at left and right (horizontal) keep their proportions across the node's width (height).
// A cap whose file name is empty is left out and counts as 0 × 0.
#pragma once

#include "engine/core/Node.h"

#include <string>

namespace engine {
class Sprite;
}

namespace kp {

class ScaleSprite : public engine::Node {
  public:
    enum class Direction { Vertical = 0, Horizontal = 1 };

    // Null when the middle image, or a named cap, is missing.
    static ScaleSprite* create(const std::string& startImage, const std::string& middleImage,
                               const std::string& endImage, Direction direction = Direction::Vertical);
    using engine::Node::init;
    bool init(const std::string& startImage, const std::string& middleImage, const std::string& endImage,
              Direction direction);

    void setContentSize(const engine::Size& size) override;

    Direction getDirection() const { return direction_; }
    engine::Sprite* getStartSprite() const { return start_; }
    engine::Sprite* getMiddleSprite() const { return middle_; }
    engine::Sprite* getEndSprite() const { return end_; }

  private:
    engine::Sprite* start_ = nullptr; // children: start, end, middle, in that order
    engine::Sprite* middle_ = nullptr;
    engine::Sprite* end_ = nullptr;
    Direction direction_ = Direction::Vertical;
};

} // namespace kp
