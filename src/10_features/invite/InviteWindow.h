// The invitation prompt the main game scene offers once per launch to a player who has entered no
// friend's code yet: a prompt with the bonus, a code field and OK. An accepted code closes it and
// shows the congratulation window; a refused one leaves it open with the server's message.
#pragma once

#include "kit/ModalWindow.h"

namespace engine {
class EditBox;
class Label;
} // namespace engine

namespace kp {
class Button;
}

class InviteWindow : public ModalWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 273};
    static constexpr const char* kFieldName = "inviteWindowCodeField";
    static constexpr const char* kOkButtonName = "inviteWindowOkButton";

    static InviteWindow* create();
    using ModalWindow::init;
    bool init() override;

    // Submits the typed code (nothing for an empty one).
    void okButtonDidTap();

    engine::Label* getPromptLabel() const { return prompt_; }
    engine::EditBox* getCodeField() const { return field_; }
    kp::Button* getOkButton() const { return ok_; }

  private:
    engine::Label* prompt_ = nullptr; // children of the panel
    engine::EditBox* field_ = nullptr;
    kp::Button* ok_ = nullptr;
};
