// The quit prompt (always NO: YES would end the game) and the back-home prompt of a round (YES when
// the plan is to leave the round, else NO).
#include "autoplay/Play.h"
#include "autoplay/policies/Policies.h"
#include "kit/Button.h"
#include "prompts/BackWindow.h"

namespace autoplay {

namespace {

class BackPromptPolicy : public ScreenPolicy {
  public:
    std::string screen(const Front& front) const override {
        return front.modalAs<BackWindow>()->isQuit() ? "QuitPrompt" : "BackHomePrompt";
    }
    bool recognises(const Front& front) const override { return front.modalAs<BackWindow>() != nullptr; }

    void act(Play& play, const Front& front) override {
        if (play.justEntered()) {
            play.pause(0.3);
            return;
        }
        auto* prompt = front.modalAs<BackWindow>();
        const bool yes = !prompt->isQuit() && play.plan().leaveRound;
        play.tapAndWait(yes ? static_cast<engine::Node*>(prompt->getYesButton()) : prompt->getNoButton());
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeBackPromptPolicy() {
    return std::make_unique<BackPromptPolicy>();
}

} // namespace autoplay
