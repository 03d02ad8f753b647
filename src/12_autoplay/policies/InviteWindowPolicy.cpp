// The invitation prompt of the home screen: enter the friend's code when one was given and none was
// entered yet, else close it.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/invite/InviteWindow.h"

namespace autoplay {

namespace {

class InviteWindowPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "InviteWindow"; }
    bool recognises(const Front& front) const override { return front.modalAs<InviteWindow>() != nullptr; }

  protected:
    std::vector<Step> steps(Play& play, const Front&) override {
        if (play.options().friendCode.empty() || play.plan().friendCodeEntered) {
            return {};
        }
        return {
            tapStep(InviteWindow::kFieldName),
            [](Play& p, const Front&) {
                Finger::type(p.options().friendCode);
                Finger::pressReturn();
            },
            [](Play& p, const Front& front) {
                p.plan().friendCodeEntered =
                    Finger::tap(SceneReader::findShown(InviteWindow::kOkButtonName, front.modal));
            },
        };
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeInviteWindowPolicy() {
    return std::make_unique<InviteWindowPolicy>();
}

} // namespace autoplay
