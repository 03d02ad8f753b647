// The daily check-in: collect the day's diamonds, tripled with a video on the first visit and now and
// then after, then close if it is still up.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/checkin/CheckinNode.h"

namespace autoplay {

namespace {

class CheckinPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "CheckinNode"; }
    bool recognises(const Front& front) const override { return front.modalAs<CheckinNode>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {[](Play& play, const Front& front) {
            const char* button =
                play.takeVideo() ? CheckinNode::kAdButtonName : CheckinNode::kCollectButtonName;
            Finger::tap(SceneReader::findShown(button, front.modal));
        }};
    }
    double gap() const override { return 2; }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeCheckinPolicy() {
    return std::make_unique<CheckinPolicy>();
}

} // namespace autoplay
