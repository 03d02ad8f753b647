// The small level bar at the top of the game screen: a background, a bar filled from the left and the
// caption "LEVEL " + level, all centred and following the indicator's size.
#pragma once

#include <engine/core/Node.h>

namespace engine {
class Label;
class LoadingBar;
class Sprite;
} // namespace engine

class LevelIndicator : public engine::Node {
  public:
    static constexpr const char* kBackgroundImage = "main_progress_bg.png";
    static constexpr const char* kBarImage = "main_progress.png";
    static constexpr float kCaptionSize = 12;

    // Null when an image is missing.
    static LevelIndicator* create(int level, int percent);
    using engine::Node::init;
    bool init(int level, int percent);

    // The bar shows `percent` at once, handed on as it is.
    void updateProgress(int percent);
    // The caption becomes "LEVEL " + level.
    void updateLevel(int level);

    // Stretches the background to (w, h), the bar to (w − 2, h − 2), and centres all three.
    void setContentSize(const engine::Size& size) override;

    int getProgress() const { return progress_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::LoadingBar* getBar() const { return bar_; }
    engine::Label* getCaption() const { return caption_; }

  private:
    int level_ = 0;
    int progress_ = 0;
    engine::Sprite* background_ = nullptr; // children of this node
    engine::LoadingBar* bar_ = nullptr;
    engine::Label* caption_ = nullptr;
};
