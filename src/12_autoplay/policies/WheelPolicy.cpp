// The lucky wheel: spin (while spins are left), now and then the video's spin as well, then close.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/wheel/WheelNode.h"

namespace autoplay {

namespace {

class WheelPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "WheelNode"; }
    bool recognises(const Front& front) const override { return front.modalAs<WheelNode>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {
            tapStep(WheelNode::kStartButtonName),
            [](Play& play, const Front& front) {
                if (play.takeVideo()) {
                    Finger::tap(SceneReader::findShown(WheelNode::kAdButtonName, front.modal));
                }
            },
        };
    }
    double gap() const override { return 6; } // the wheel turns and shows its prize
};

} // namespace

std::unique_ptr<ScreenPolicy> makeWheelPolicy() {
    return std::make_unique<WheelPolicy>();
}

} // namespace autoplay
