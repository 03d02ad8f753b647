// The offerwall: open one of the two offerwalls (a platform advertisement of its own, which may fail
// and say so), then close.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/offerwall/OfferwallNode.h"

namespace autoplay {

namespace {

class OfferwallPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "OfferwallNode"; }
    bool recognises(const Front& front) const override { return front.modalAs<OfferwallNode>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {[](Play& play, const Front& front) {
            play.setAd(play.chooseAd());
            const char* name =
                play.chance(0.5) ? OfferwallNode::kIronSourceButtonName : OfferwallNode::kTapjoyButtonName;
            Finger::tap(SceneReader::findShown(name, front.modal));
        }};
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeOfferwallPolicy() {
    return std::make_unique<OfferwallPolicy>();
}

} // namespace autoplay
