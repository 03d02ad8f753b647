// The rating: a star chosen at random (a low one leads to the feedback form, a high one is saved and
// would open the store), then close if it is still up.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/account/RateWindow.h"

namespace autoplay {

namespace {

class RatePolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "RateWindow"; }
    bool recognises(const Front& front) const override { return front.modalAs<RateWindow>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {[](Play& play, const Front& front) {
            const std::string star = RateWindow::kStarNamePrefix + std::to_string(play.below(5));
            Finger::tap(SceneReader::findShown(star, front.modal));
        }};
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeRatePolicy() {
    return std::make_unique<RatePolicy>();
}

} // namespace autoplay
