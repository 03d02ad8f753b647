// The screen of a lost game: the round's coins, a retry, a one-time bonus of coins for a rewarded video,
// and the way home.
#pragma once

#include "kit/OneAtATime.h"
#include "modal/Mask.h"
#include "scene/OnStage.h"

#include <engine/base/Ref.h>
#include <string>

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class CurrencyNode;
class GameNode;

class GameOverNode : public OnStage<kp::Mask> {
  public:
    static constexpr const char* kAdButtonName = "gameOverAdButton";
    static constexpr const char* kRetryButtonName = "retryButton";
    static constexpr const char* kBonusText = "+200";

    // `coins` is the round's score, `token` the round's id string from the server; `game` the round
    // engine that raised the screen.
    static GameOverNode* create(int coins, std::string token, GameNode* game);
    using kp::Mask::init;
    bool init(int coins, std::string token, GameNode* game);

    void backButtonDidTap();
    void retryButtonDidTap();
    void adButtonDidTap();

    void setContentSize(const engine::Size& size) override;

    GameNode* getGameNode() const { return game_.get(); }
    kp::Button* getBackButton() const { return back_; }
    engine::Button* getAdButton() const { return ad_; }
    engine::Button* getRetryButton() const { return retry_; }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Sprite* getCoinIcon() const { return coinIcon_; }
    engine::Sprite* getTitle() const { return title_; }
    CurrencyNode* getCurrency() const { return currency_; }

  private:
    void retry();
    bool gameOnStage() const;

    kp::OneAtATime actions_; // the bonus's video and request, or a retry's interstitial, one at a time
    std::string token_;
    engine::RefPtr<GameNode> game_;
    CurrencyNode* currency_ = nullptr; // children of this node
    kp::Button* back_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* coinIcon_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Button* ad_ = nullptr;
    engine::Button* retry_ = nullptr;
};
