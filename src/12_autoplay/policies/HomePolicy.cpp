// The home screen: on the first visit every screen reachable from it is visited once (each errand
// opens one; that screen's policy plays it and leaves), on later visits one errand in turn when one is
// due; then TAP TO PLAY starts a game. The phone's back button raises the quit prompt, which counts
// as one of the errands (its policy answers NO).
#include "app/main/GameFgNode.h"
#include "app/main/GameScene.h"
#include "autoplay/Finger.h"
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "game/round/GameNode.h"

#include <algorithm>
#include <array>

namespace autoplay {

namespace {

// Each errand is a button of the home screen (the quit prompt: the phone's back button).
constexpr std::array<const char*, 10> kErrands{
    "back",
    GameFgNode::kWheelButtonName,
    GameFgNode::kGiftButtonName,
    GameFgNode::kPromoButtonName,
    GameFgNode::kInviteButtonName,
    GameFgNode::kSettingButtonName,
    GameFgNode::kProfileButtonName,
    GameFgNode::kArmoryButtonName,
    GameFgNode::kShopButtonName,
    "back",
};

class HomePolicy : public ScreenPolicy {
  public:
    std::string screen(const Front&) const override { return "Home"; }
    bool recognises(const Front& front) const override {
        auto* scene = front.sceneInFrontAs<GameScene>();
        return scene != nullptr && scene->getGameNode() != nullptr && !scene->getGameNode()->gameIsStart();
    }

    void act(Play& play, const Front&) override {
        Plan& plan = play.plan();
        if (play.justEntered()) {
            plan.leaveRound = false;
            // Errands left over from before a screen came up by itself (the promotion popup) stay due.
            due_ = std::max(due_, firstVisit_ ? static_cast<int>(kErrands.size()) : plan.errandsDue);
            firstVisit_ = false;
            plan.errandsDue = 0;
            play.pause(1); // the home overlay comes in
            return;
        }
        if (due_ > 0) {
            --due_;
            const char* errand = kErrands[next_];
            next_ = (next_ + 1) % kErrands.size();
            bool done = true;
            if (std::string(errand) == "back") {
                Finger::back();
            } else {
                done = Finger::tap(SceneReader::findShown(errand));
            }
            if (play.options().trace) {
                play.journal().print(std::string("autoplay: errand ") + errand +
                                     (done ? "" : ": not on screen"));
            }
            play.progressed();
            play.pause(1.5);
            return;
        }
        play.tapAndWait(SceneReader::findShown(GameFgNode::kPlayAreaName));
    }

  private:
    bool firstVisit_ = true;
    int due_ = 0;
    std::size_t next_ = 0;
};

} // namespace

std::unique_ptr<ScreenPolicy> makeHomePolicy() {
    return std::make_unique<HomePolicy>();
}

} // namespace autoplay
