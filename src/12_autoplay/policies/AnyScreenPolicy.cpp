// Any screen without a policy of its own: look at it for a moment, then leave it by its close, NO or
// back-home button, or the phone's back button.
#include "autoplay/Play.h"
#include "autoplay/policies/Leave.h"
#include "autoplay/policies/Policies.h"

namespace autoplay {

namespace {

class AnyScreenPolicy : public ScreenPolicy {
  public:
    std::string screen(const Front& front) const override {
        return front.modal != nullptr ? front.modalType : front.sceneName;
    }
    bool recognises(const Front&) const override { return true; }

    void act(Play& play, const Front&) override {
        if (play.justEntered()) {
            attempt_ = 0;
            play.pause(1.5);
            return;
        }
        leaveScreen(++attempt_);
        play.progressed();
        play.pause(2);
    }

  private:
    int attempt_ = 0;
};

} // namespace

std::unique_ptr<ScreenPolicy> makeAnyScreenPolicy() {
    return std::make_unique<AnyScreenPolicy>();
}

} // namespace autoplay
