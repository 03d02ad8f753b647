// The first scene: loads the shared atlases and sounds, signs the player in through the platform
// (by itself when the player signed in before), logs in to the game server, runs the configuration
// step behind a creeping progress bar, stops behind the forced-update prompt when the server asks for
// a newer version, and otherwise replaces itself with the main game scene. Any failure on the way
// returns to sign-in mode, from which a sign-in button starts again.
#pragma once

#include "bridge/Bridge.h"
#include "scene/ContainerScene.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class GradientLayer;
class LoadingBar;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class LoadingScene : public ContainerScene {
  public:
    // Stable names of the scene's nodes.
    static constexpr const char* kGoogleButtonName = "googleLoginButton";
    static constexpr const char* kFacebookButtonName = "facebookLoginButton";
    static constexpr const char* kProgressFrameName = "progressFrame";
    static constexpr const char* kProgressBarName = "progressBar";
    static constexpr const char* kSpinnerName = "loadingSpinner";
    static constexpr const char* kLogoName = "loadingLogo";

    static constexpr engine::Size kLogoSize{261, 170};
    static constexpr engine::Size kSignInButtonSize{300, 53};

    static constexpr int kCreepActionTag = 0x1c4ee9;
    static constexpr int kSpinActionTag = 0x5b1;
    static constexpr float kEnterGameDelay = 0.2f;

    // The atlases and the sixteen sounds, in loading order.
    static const std::array<const char*, 2>& atlases();
    static const std::array<const char*, 16>& sounds();

    static LoadingScene* create();
    bool init() override;

    void loadResource();
    void loginWith(qn::Bridge::LoginWith with);
    void googleLoginButtonDidTap() { loginWith(qn::Bridge::LoginWith::Google); }
    void facebookLoginButtonDidTap() { loginWith(qn::Bridge::LoginWith::Facebook); }
    void loginToServer();
    void resetProgressBarState();
    void fetchConfig(std::function<void(bool success, const std::string& message)> completion);
    void goGameScene();
    void resetLoginState();
    void setup();

    // The bar's creeping percentage, shared by the process.
    static int progressCounter() { return progressCounter_; }

    kp::Button* getGoogleButton() const { return googleButton_; }
    kp::Button* getFacebookButton() const { return facebookButton_; }
    engine::Sprite* getProgressFrame() const { return progressFrame_; }
    engine::LoadingBar* getProgressBar() const { return progressBar_; }
    engine::Sprite* getSpinner() const { return spinner_; }

    // The handlers of the three steps (the flows call them when their answers arrive).
    void signInDidFinish(qn::Bridge::LoginWith with, bool success, const std::string& text);
    void serverLoginDidFinish(bool success, const std::string& message);
    void configurationDidFinish(bool success, const std::string& message);

    void onExit() override;
    // False once the scene has left the stage: answers that arrive later are dropped. (A sign-in may
    // answer before the scene is first on stage.)
    bool isCurrent() const { return !left_; }

  private:
    bool buildLayout();
    void showToast(const std::string& text);
    void setSpinnerShown(bool shown);

    static inline int progressCounter_ = 0;
    bool left_ = false;

    // Children of this scene.
    engine::GradientLayer* background_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Sprite* progressFrame_ = nullptr;
    engine::LoadingBar* progressBar_ = nullptr;
    kp::Button* googleButton_ = nullptr;
    kp::Button* facebookButton_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
};
