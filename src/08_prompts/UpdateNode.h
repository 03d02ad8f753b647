// The forced-update notice: it blocks the game for the rest of the process; its one button opens the
// stored update link. It has no way to close.
#pragma once

#include "modal/Mask.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class UpdateNode : public kp::Mask {
  public:
    static constexpr const char* kMessage = "A new version is waiting for you!";

    static UpdateNode* create();
    bool init() override;

    // Opens Store's updateUrl through the platform side; the prompt stays.
    void updateButtonDidTap();

    // The mask takes the size, the panel is centred and its parts laid out.
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getBackground() const { return background_; }
    engine::Label* getMessageLabel() const { return message_; }
    kp::Button* getUpdateButton() const { return button_; }

  private:
    engine::Sprite* background_ = nullptr; // a child of the mask; the others are its children
    engine::Label* message_ = nullptr;
    kp::Button* button_ = nullptr;
};
