// The continue screen after a miss: go on with a video (which may fail or be skipped, and the screen
// then stays), or give up with NO THANKS.
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "game/outcome/ContinueNode.h"

namespace autoplay {

namespace {

class ContinuePolicy : public ScreenPolicy {
  public:
    std::string screen(const Front&) const override { return "ContinueNode"; }
    bool recognises(const Front& front) const override { return front.modalAs<ContinueNode>() != nullptr; }

    void act(Play& play, const Front& front) override {
        if (play.justEntered()) {
            play.pause(0.5);
            return;
        }
        engine::Node* video = SceneReader::find(ContinueNode::kContinueButtonName, front.modal);
        engine::Node* giveUp = SceneReader::find(ContinueNode::kNoThanksButtonName, front.modal);
        const bool withVideo = SceneReader::isTappable(video) && play.takeVideo(0.6);
        play.tapAndWait(withVideo ? video : giveUp);
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeContinuePolicy() {
    return std::make_unique<ContinuePolicy>();
}

} // namespace autoplay
