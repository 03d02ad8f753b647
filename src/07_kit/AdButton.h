// The button that offers a rewarded advertisement: the "main_reward_ad.png" image with a badge "x<n>"
// showing the reward multiplier in its top-right corner. The badge is a child, so it follows the press.
#pragma once

#include "kit/Button.h"

#include <cstdint>

namespace engine {
class Label;
}

class AdButton : public kp::Button {
  public:
    static constexpr const char* kImage = "main_reward_ad.png";
    // The default name; a screen with two of them renames them.
    static constexpr const char* kName = "adButton";

    static AdButton* create(int32_t multiple);
    using kp::Button::init;
    bool init(int32_t multiple);

    void setMultiple(int32_t multiple);
    int32_t getMultiple() const { return multiple_; }
    engine::Label* getBadge() const { return badge_; }

    // As kp::Button, then the badge goes to (width − 26, height − 24).
    void setContentSize(const engine::Size& size) override;

  private:
    int32_t multiple_ = 0;
    engine::Label* badge_ = nullptr; // a child of this button
};
