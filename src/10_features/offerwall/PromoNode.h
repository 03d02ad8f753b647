// The promotion popup: a 275 × 360 picture of another application with an install area over its
// bottom that opens the application's download address as soon as a touch on it begins, and a close
// button. The picture is the promotion's large image, from the image cache or downloaded.
#pragma once

#include "modal/Mask.h"
#include "scene/OnStage.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine

class PromoNode : public OnStage<kp::Mask> {
  public:
    static constexpr engine::Size kPictureSize{275, 360};
    static constexpr const char* kCloseButtonName = "closeButton";
    static constexpr const char* kInstallAreaName = "promoInstallArea";

    static PromoNode* create();
    bool init() override;

    void closeButtonDidTap();
    // Reports "ad_popup_install_click" and opens Store promoDownloadUrl; the popup stays open.
    void downloadButtonDidTap();

    // The mask takes the size; the picture stays centred.
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getPicture() const { return picture_; }
    engine::Button* getInstallArea() const { return install_; }

  private:
    engine::Sprite* picture_ = nullptr; // a child of the node; the buttons are the picture's
    engine::Button* install_ = nullptr;
};
