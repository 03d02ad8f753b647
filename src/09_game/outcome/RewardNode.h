// The level-up screen: pays the level's diamonds, multiplied (6, 5 or 4 by level) when the player
// watches a rewarded video, then opens the next round. The reward is never lost: the screen closed
// before a collect (the way home) collects it plainly without the screen, and a video that ends after
// the screen closed collects it too. A claim the server refuses for good closes the screen with the
// failed-operation toast and the game goes on, so the player is never held here.
#pragma once

#include "modal/Mask.h"
#include "model/Wallet.h"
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
    // Refusals the server answered (not lost answers) in a row after which a claim counts as refused
    // for good; a plain claim beyond what the game can hold is refused for good at once (a multiplied
    // one turns the video button off and leaves the plain collect).
    static constexpr int kRefusalsForGood = 3;
    // Tries of a claim made without the screen (each failure sends it again at once).
    static constexpr int kBackgroundTries = 3;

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
    // Both do nothing while a video or a collect is out, or once the reward is paid.
    void adButtonDidTap();
    void collectButtonDidTap();
    // Claims the reward from the server (once at a time); with the screen on stage the diamonds fly in,
    // without it they are paid at once.
    void collect(bool withAd);

    void setContentSize(const engine::Size& size) override;
    // Off stage before a collect: the reward is claimed without the screen.
    void onExit() override;

    GameNode* getGameNode() const { return game_.get(); }
    engine::Label* getLevelLabel() const { return levelLabel_; }
    engine::Label* getAmountLabel() const { return amountLabel_; }
    engine::Sprite* getDiamondIcon() const { return diamondIcon_; }
    kp::Button* getCollectButton() const { return collect_; }
    AdButton* getAdButton() const { return ad_; }
    CurrencyNode* getCurrency() const { return currency_; }

    // Where the claim stands: open (the buttons live), a video out, the interstitial before a plain
    // collect out, the request out, or paid (or refused for good).
    enum class Claim { Open, Video, Interstitial, Sent, Done };

  private:
    void setButtonsEnabled(bool enabled);
    void collected(bool ok, bool withAd, const CreditAnswer& answer, int32_t amount);
    // onCollect, then the screen closes.
    void goOn();

    Claim claim_ = Claim::Open;
    int refusals_ = 0;
    int backgroundTries_ = 0;
    bool videoBeyondHolding_ = false; // the multiplied reward cannot be held: the video button stays off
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
