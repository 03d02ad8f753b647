// The confirmation after an accepted order or invitation: closed only by its OK.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/exchange/CongratulationWindow.h"

namespace autoplay {

namespace {

class CongratulationPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "CongratulationWindow"; }
    bool recognises(const Front& front) const override {
        return front.modalAs<CongratulationWindow>() != nullptr;
    }

  protected:
    // There is nothing to do on this window before closing it, so the step list is empty and the
    // work is left to leave().
    std::vector<Step> steps(Play&, const Front&) override { return {}; }
    // OK is looked up afresh at each attempt, within the modal node only. The general way out,
    // which receives the attempt number, is used only when the tap reports failure.
    void leave(Play&, const Front& front, int attempt) override {
        if (!Finger::tap(SceneReader::findShown(CongratulationWindow::kOkButtonName, front.modal))) {
            leaveScreen(attempt);
        }
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeCongratulationPolicy() {
    return std::make_unique<CongratulationPolicy>();
}

} // namespace autoplay
