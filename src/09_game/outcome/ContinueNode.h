// The screen after a miss in a later round of a level: keep playing for a rewarded video, or give up
// ("No Thanks", shown after 2 s so that the offer is seen first) and go to the game-over screen.
#pragma once

#include "kit/OneAtATime.h"
#include "modal/Mask.h"
#include "scene/OnStage.h"

#include <engine/base/Ref.h>

namespace engine {
class ArmatureDisplay;
class Button;
class SkeletonFactory;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class GameNode;

class ContinueNode : public OnStage<kp::Mask> {
  public:
    static constexpr float kNoThanksDelay = 2;
    static constexpr const char* kContinueButtonName = "continueButton";
    static constexpr const char* kNoThanksButtonName = "noThanksButton";

    // `game` is the round engine that raised the screen; the screen acts on it while it is on stage.
    static ContinueNode* create(GameNode* game);
    using kp::Mask::init;
    bool init(GameNode* game);

    void continueButtonDidTap();
    void noThanksButtonDidTap();
    // The juice glass's own factory, loaded once per process.
    static engine::SkeletonFactory& getJuiceFactory();

    void setContentSize(const engine::Size& size) override;

    GameNode* getGameNode() const { return game_.get(); }
    engine::Sprite* getTitle() const { return title_; }
    kp::Button* getNoThanksButton() const { return noThanks_; }
    engine::Button* getContinueButton() const { return continue_; }

  private:
    void giveUp();

    kp::OneAtATime actions_; // the video, or the interstitial before giving up, one at a time
    engine::RefPtr<GameNode> game_;
    engine::Sprite* title_ = nullptr; // children of this node
    kp::Button* noThanks_ = nullptr;
    engine::Button* continue_ = nullptr;
    engine::ArmatureDisplay* juice_ = nullptr;
};
