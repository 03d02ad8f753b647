// The feedback form: a few words typed into the box, then SUBMIT; closed if it is still up.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/account/FeedbackWindow.h"

namespace autoplay {

namespace {

class FeedbackPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "FeedbackWindow"; }
    bool recognises(const Front& front) const override { return front.modalAs<FeedbackWindow>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {
            [](Play&, const Front& front) {
                if (Finger::tap(SceneReader::findShown(FeedbackWindow::kTextBoxName, front.modal))) {
                    Finger::type("Played through by the autoplay.");
                }
            },
            tapStep(FeedbackWindow::kSubmitButtonName),
        };
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeFeedbackPolicy() {
    return std::make_unique<FeedbackPolicy>();
}

} // namespace autoplay
