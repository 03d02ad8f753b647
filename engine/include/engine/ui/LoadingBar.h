// A progress bar: its image shown from one end up to a percentage (0 to 100) of its length.
// With content adaptation on (the default) it takes its image's size; off, it keeps the size it
// was given and the image stretches to it.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/render/RenderCommand.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class LoadingBar : public Widget {
  public:
    enum class Direction { Left, Right }; // Left: fills from the left edge

    static LoadingBar* create();
    // Null when the image is missing.
    static LoadingBar* create(const std::string& file, float percent = 0);
    bool init() override;
    bool init(const std::string& file, float percent);

    // False (changing nothing) when the file is missing.
    bool loadTexture(const std::string& file);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Clamped to 0..100; not-a-number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setContentAdaptation(bool on);
    bool isContentAdaptation() const { return adaptToContent_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    RefPtr<SpriteFrame> frame_;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
    bool adaptToContent_ = true;
    RenderCommand command_{TrianglesCommand{}};
};

} // namespace engine
