// The level-up screen: pays the level's diamonds, multiplied (6, 5 or 4 by level) when the player
// watches a rewarded video, then opens the next round.
#pragma once

#include "modal/Mask.h"
#include "scene/OnStage.h"

#include <engine/base/Ref.h>
#include <functional>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class AdButton;

class CurrencyNode;
class GameNode;

class RewardNode : public OnStage<kp::Mask> {
  public:
    static constexpr const char* kCollectButtonName = "collectButton";
    static constexpr const char* kAdButtonName = "rewardAdButton";

    // The multiplier of a level: 6 up to 50, 5 from 51 to 200, 4 above.
    static int multipleFor(int level);
    // The description the server expects: "Level Up", or "Level Up " + m + "x" with the video.
    static std::string descriptionFor(bool withAd, int multiple);

    // `diamonds` from the settlement; `onCollect` runs once the diamonds are paid; `game` the round
    // engine that raised the screen.
    static RewardNode* create(int diamonds, std::function<void()> onCollect, GameNode* game);
    using kp::Mask::init;
    bool init(int diamonds, std::function<void()> onCollect, GameNode* game);

    // For the player's current level.
    int multipleForLevel() const;
    void adButtonDidTap();
    void collectButtonDidTap();
    void collect(bool withAd);

    void setContentSize(const engine::Size& size) override;

    GameNode* getGameNode() const { return game_.get(); }
    int getDiamonds() const { return diamonds_; }
    engine::Label* getLevelLabel() const { return levelLabel_; }
    engine::Label* getAmountLabel() const { return amountLabel_; }
    engine::Sprite* getDiamondIcon() const { return diamondIcon_; }
    kp::Button* getCollectButton() const { return collect_; }
    AdButton* getAdButton() const { return ad_; }
    CurrencyNode* getCurrency() const { return currency_; }

  private:
    void setButtonsEnabled(bool enabled);

    int diamonds_ = 0;
    std::function<void()> onCollect_;
    engine::RefPtr<GameNode> game_;
    CurrencyNode* currency_ = nullptr; // children of this node
    engine::Sprite* board_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Sprite* diamondIcon_ = nullptr;
    engine::Label* amountLabel_ = nullptr;
    kp::Button* collect_ = nullptr;
    AdButton* ad_ = nullptr;
};
