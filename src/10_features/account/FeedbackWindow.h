// The feedback window: a text box whose content goes to the game server as it stands (only an empty
// box is refused). A sent text closes the window with "Done" shown over the scene; a failure keeps the
// window open with its text.
#pragma once

#include "kit/ModalWindow.h"

namespace engine {
class TextBox;
}

namespace kp {
class Button;
}

class FeedbackWindow : public ModalWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 353};
    static constexpr const char* kTextBoxName = "feedbackTextBox";
    static constexpr const char* kSubmitButtonName = "feedbackSubmitButton";
    static constexpr const char* kEmptyText = "Please enter your suggestion";
    static constexpr const char* kSentText = "Done";

    static FeedbackWindow* create();
    using ModalWindow::init;
    bool init() override;

    void submitButtonDidTap();

    engine::TextBox* getTextBox() const { return text_; }
    kp::Button* getSubmitButton() const { return submit_; }

  private:
    engine::TextBox* text_ = nullptr; // children of the panel
    kp::Button* submit_ = nullptr;
};
