// The game-over screen: now and then first the video for the bonus coins (it may fail or be skipped),
// then RETRY, or back home (always when the plan is to leave the round).
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "game/outcome/GameOverNode.h"
#include "kit/BackHomeButton.h"

namespace autoplay {

namespace {

class GameOverPolicy : public ScreenPolicy {
  public:
    std::string screen(const Front&) const override { return "GameOverNode"; }
    bool recognises(const Front& front) const override { return front.modalAs<GameOverNode>() != nullptr; }

    void act(Play& play, const Front& front) override {
        if (play.justEntered()) {
            videoTried_ = false;
            play.pause(0.5);
            return;
        }
        engine::Node* video = SceneReader::find(GameOverNode::kAdButtonName, front.modal);
        if (!videoTried_ && SceneReader::isTappable(video)) {
            videoTried_ = true;
            if (play.takeVideo()) {
                play.tapAndWait(video, 1.5);
                return;
            }
        }
        engine::Node* retry = SceneReader::find(GameOverNode::kRetryButtonName, front.modal);
        engine::Node* home = SceneReader::find(kp::BackHomeButton::kName, front.modal);
        const bool goHome = (play.plan().leaveRound || play.chance(0.25)) && SceneReader::isTappable(home);
        play.tapAndWait(goHome ? home : retry);
    }

  private:
    bool videoTried_ = false;
};

} // namespace

std::unique_ptr<ScreenPolicy> makeGameOverPolicy() {
    return std::make_unique<GameOverPolicy>();
}

} // namespace autoplay
