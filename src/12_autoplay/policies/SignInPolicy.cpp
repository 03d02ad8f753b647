// The loading scene: when it offers the sign-in buttons (a first start, or a failure on the way), sign
// in with the desktop platform's account; otherwise wait while it loads and logs in.
#include "app/loading/LoadingScene.h"
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"

namespace autoplay {

namespace {

class SignInPolicy : public ScreenPolicy {
  public:
    std::string screen(const Front&) const override { return "LoadingScene"; }
    bool recognises(const Front& front) const override {
        return front.sceneInFrontAs<LoadingScene>() != nullptr;
    }
    void act(Play& play, const Front&) override {
        if (!play.tapAndWait(SceneReader::findShown(LoadingScene::kGoogleButtonName))) {
            play.progressed(); // loading: nothing to do but wait
        }
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeSignInPolicy() {
    return std::make_unique<SignInPolicy>();
}

} // namespace autoplay
