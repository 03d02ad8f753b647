// The profile: copy the uid, edit the name (a new one typed, then Return), then close.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/account/ProfileWindow.h"

namespace autoplay {

namespace {

// Keeps no state of its own: it only supplies the steps, and the typing step takes its Play as a
// parameter because it runs after steps() has returned.
class ProfilePolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "ProfileWindow"; }
    bool recognises(const Front& front) const override { return front.modalAs<ProfileWindow>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {
            tapStep(ProfileWindow::kCopyButtonName),
            tapStep(ProfileWindow::kEditButtonName),
            [](Play& play, const Front&) {
                // Typing names no target field, so the edit button has to be tapped in the step
                // before. A draw of 42 gives "Autoplay 42".
                Finger::type("Autoplay " + std::to_string(play.below(1000)));
                Finger::pressReturn();
            },
        };
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeProfilePolicy() {
    return std::make_unique<ProfilePolicy>();
}

} // namespace autoplay
