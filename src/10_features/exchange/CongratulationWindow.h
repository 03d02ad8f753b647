// The confirmation window after an accepted gift-card order or an invitation event: a message chosen
// by the reason it was shown for and an OK button that closes it through the modal container. The
// window's own close button is hidden, so only OK (or the phone's back button) closes it.
#pragma once

#include "kit/Window.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

namespace kp {
class Button;
}

class CongratulationWindow : public Window {
  public:
    // Why the window is shown. Any other value reads as Invited.
    enum class For : int32_t { Invited = 0, Shared = 1, Ordered = 2 };

    static constexpr engine::Size kPanelSize{312, 273};
    static constexpr const char* kOkButtonName = "congratulationOkButton";
    static constexpr const char* kMessageName = "congratulationMessage";

    static CongratulationWindow* create(For reason);
    using Window::init;
    bool init(For reason);

    // The text shown for a reason, with the bonuses as the Store holds them now.
    static std::string messageFor(For reason);

    // Closes the window with ContainerScene::dismiss().
    void okButtonDidTap();

    For getReason() const { return reason_; }
    engine::Label* getMessageLabel() const { return message_; }
    kp::Button* getOkButton() const { return ok_; }

  private:
    For reason_ = For::Invited;
    engine::Label* message_ = nullptr; // children of the panel
    kp::Button* ok_ = nullptr;
};
