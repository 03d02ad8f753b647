// The level-up reward: the diamonds times the multiplier with a video (a failed or skipped one leaves
// the screen as it was), or the plain diamonds with COLLECT. Most level-ups are then followed by a
// visit home and one errand there.
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "game/outcome/RewardNode.h"

namespace autoplay {

namespace {

class RewardPolicy : public ScreenPolicy {
  public:
    std::string screen(const Front&) const override { return "RewardNode"; }
    bool recognises(const Front& front) const override { return front.modalAs<RewardNode>() != nullptr; }

    void act(Play& play, const Front& front) override {
        if (play.justEntered()) {
            play.pause(0.5);
            return;
        }
        engine::Node* video = SceneReader::find(RewardNode::kAdButtonName, front.modal);
        engine::Node* collect = SceneReader::find(RewardNode::kCollectButtonName, front.modal);
        const bool withVideo = SceneReader::isTappable(video) && play.takeVideo();
        if (!play.tapAndWait(withVideo ? video : collect)) {
            return; // the diamonds are on their way
        }
        if (play.chance(0.7)) {
            play.plan().leaveRound = true;
            play.plan().errandsDue = 1;
        }
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeRewardPolicy() {
    return std::make_unique<RewardPolicy>();
}

} // namespace autoplay
