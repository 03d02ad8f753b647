// The home screen over the backdrop and the idle gameplay node: the animated logo, the "TAP TO PLAY"
// area that starts a round, the armory button with its spinning weapon, the top row (lucky wheel,
// offerwall gift, promotion, invitations), the shop button with its light sweep, and the settings and
// profile buttons. It fetches the promotion configuration, shows the promotion button once its picture
// is on disk, and opens the promotion popup by itself at most once a calendar day.
#pragma once

#include "engine/core/Node.h"
#include "scene/OnStage.h"

#include <string>

namespace engine {
class ArmatureDisplay;
class Button;
class Label;
class SkeletonFactory;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class GameFgNode : public OnStage<engine::Node> {
  public:
    // Stable names of the interactive nodes.
    static constexpr const char* kLogoName = "homeLogo";
    static constexpr const char* kArmoryButtonName = "armoryButton";
    static constexpr const char* kPlayAreaName = "playArea";
    static constexpr const char* kTapToPlayName = "tapToPlay";
    static constexpr const char* kTapToPlayPlateName = "tapToPlayPlate";
    static constexpr const char* kWheelButtonName = "wheelButton";
    static constexpr const char* kGiftButtonName = "giftButton";
    static constexpr const char* kPromoButtonName = "promoButton";
    static constexpr const char* kInviteButtonName = "inviteButton";
    static constexpr const char* kShopButtonName = "shopButton";
    static constexpr const char* kLightSweepName = "lightSweep";
    static constexpr const char* kSettingButtonName = "settingButton";
    static constexpr const char* kProfileButtonName = "profileButton";

    static constexpr engine::Size kArmoryButton{137, 42};
    static constexpr float kArmoryY = 90; // the armory button's centre
    static constexpr float kTopButton = 57;
    static constexpr float kTopRowFirstX = 53.5f;
    static constexpr float kSweepPause = 3;
    static constexpr int kSweepActionTag = 0x5e3e9;

    // The step of the top row on a screen `width` points wide: four 57-point buttons spread over the
    // width with 25-point margins, (W − 50 − 228) / 3 + 57.
    static float topRowStep(float width) { return (width - 50 - 4 * kTopButton) / 3 + kTopButton; }

    // The process-wide animation factory: the logo and the shop's light sweep, loaded on first use.
    static engine::SkeletonFactory& getFactory();

    static GameFgNode* create();
    bool init() override;
    // Lays the children out for (W, H), normally the visible size.
    void setContentSize(const engine::Size& size) override;

    void startButtonDidTap();
    void armoryButtonDidTap();
    void wheelButtonDidTap();
    void giftButtonDidTap();
    void promoButtonDidTap();
    void inviteButtonDidTap();
    void shopButtonDidTap();
    void settingButtonDidTap();
    void profileButtonDidTap();
    // Opens the promotion popup in the running scene.
    static void promoShow();

    engine::ArmatureDisplay* getLogo() const { return logo_; }
    kp::Button* getArmoryButton() const { return armoryButton_; }
    engine::Button* getPlayArea() const { return playArea_; }
    engine::Button* getWheelButton() const { return wheelButton_; }
    engine::Button* getGiftButton() const { return giftButton_; }
    engine::Button* getPromoButton() const { return promoButton_; }
    engine::Button* getInviteButton() const { return inviteButton_; }
    kp::Button* getShopButton() const { return shopButton_; }
    engine::ArmatureDisplay* getLightSweep() const { return lightSweep_; }
    engine::Button* getSettingButton() const { return settingButton_; }
    engine::Button* getProfileButton() const { return profileButton_; }

  private:
    bool build();
    // The promotion (GameFgNodePromo.cpp).
    void fetchPromotion();
    static void downloadPromoPicture();

    // Children of this node.
    engine::ArmatureDisplay* logo_ = nullptr;
    kp::Button* armoryButton_ = nullptr;
    engine::Sprite* weaponShadow_ = nullptr; // children of the armory button
    engine::Sprite* weapon_ = nullptr;
    engine::Button* playArea_ = nullptr;
    engine::Label* tapToPlay_ = nullptr; // a child of the play area
    engine::Button* wheelButton_ = nullptr;
    engine::Button* giftButton_ = nullptr;
    engine::Button* promoButton_ = nullptr;
    engine::Button* inviteButton_ = nullptr;
    kp::Button* shopButton_ = nullptr;
    engine::ArmatureDisplay* lightSweep_ = nullptr; // a child of the shop button
    engine::Button* settingButton_ = nullptr;
    engine::Button* profileButton_ = nullptr;
};
