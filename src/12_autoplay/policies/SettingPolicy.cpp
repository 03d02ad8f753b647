// Settings: switch the sound off and on again, open the feedback form and the rating (their policies
// play them), then close.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/account/SettingWindow.h"
#include "kit/Switch.h"

namespace autoplay {

namespace {

class SettingPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "SettingWindow"; }
    bool recognises(const Front& front) const override { return front.modalAs<SettingWindow>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {tapStep(SettingWindow::kSoundSwitchName), tapStep(SettingWindow::kSoundSwitchName),
                tapStep(SettingWindow::kFeedbackButtonName), tapStep(SettingWindow::kRateButtonName)};
    }

  private:
    static Step tapStep(const char* name) {
        return [name](Play&, const Front& front) {
            engine::Node* node = SceneReader::findShown(name, front.modal);
            // The switch takes touches on its catcher.
            engine::Node* catcher =
                node != nullptr ? SceneReader::findShown(kp::Switch::kTouchName, node) : nullptr;
            Finger::tap(catcher != nullptr ? catcher : node);
        };
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeSettingPolicy() {
    return std::make_unique<SettingPolicy>();
}

} // namespace autoplay
