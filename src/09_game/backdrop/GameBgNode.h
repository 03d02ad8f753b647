// The bottom layer of the main game scene: the background picture, the top and bottom bars at full
// visible width keeping their images' aspect, the currency pair at the top-right and the level
// indicator centred on the top bar.
#pragma once

#include <engine/core/Node.h>

namespace engine {
class Sprite;
}

class CurrencyNode;
class LevelIndicator;

class GameBgNode : public engine::Node {
  public:
    static constexpr engine::Size kIndicatorSize{128, 20};

    // Null when an image is missing.
    static GameBgNode* create();
    bool init() override;

    // Places the children for (w, h), normally the visible size.
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getTop() const { return top_; }
    engine::Sprite* getBottom() const { return bottom_; }
    CurrencyNode* getCurrency() const { return currency_; }
    LevelIndicator* getLevelIndicator() const { return levelIndicator_; }

  private:
    engine::Sprite* background_ = nullptr; // children of this node
    engine::Sprite* top_ = nullptr;
    engine::Sprite* bottom_ = nullptr;
    CurrencyNode* currency_ = nullptr;
    LevelIndicator* levelIndicator_ = nullptr;
};
