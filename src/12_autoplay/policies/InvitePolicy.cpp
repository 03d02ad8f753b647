// The invitation scene: copy the code, share it, open the friends list, enter a friend's code (one the
// development server made through its admin side, given with --friend-code) once a session, then
// leave by the back-home button or the phone's back button.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/invite/InviteScene.h"

namespace autoplay {

namespace {

class InvitePolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "InviteScene"; }
    bool recognises(const Front& front) const override {
        return front.sceneInFrontAs<InviteScene>() != nullptr;
    }

  protected:
    std::vector<Step> steps(Play& play, const Front&) override {
        std::vector<Step> steps{
            tapStep(InviteScene::kCopyButtonName),
            tapStep(InviteScene::kShareButtonName),
            tapStep(InviteScene::kFriendsButtonName),
        };
        if (!play.options().friendCode.empty() && !play.plan().friendCodeEntered) {
            steps.push_back(tapStep(InviteScene::kCodeFieldName));
            steps.push_back([](Play& p, const Front&) {
                Finger::type(p.options().friendCode);
                Finger::pressReturn();
            });
            steps.push_back([](Play& p, const Front& front) {
                p.plan().friendCodeEntered =
                    Finger::tap(SceneReader::findShown(InviteScene::kSubmitButtonName, front.scene));
            });
        }
        return steps;
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeInvitePolicy() {
    return std::make_unique<InvitePolicy>();
}

} // namespace autoplay
