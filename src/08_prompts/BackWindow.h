// The yes/no prompt for leaving: "Quit The Game?" (quit) or "Back To Home" (leaving a round). YES runs
// the resolve handler, NO the reject handler, each followed by its analytics event. The prompt never
// closes itself: the handlers dismiss it. The window's close button is hidden.
#pragma once

#include "kit/Window.h"

#include <functional>

namespace kp {
class Button;
}

class BackWindow : public Window {
  public:
    using Handler = std::function<void()>;
    static constexpr engine::Size kPanelSize{312, 169};
    static constexpr const char* kYesButtonName = "yesButton";
    static constexpr const char* kNoButtonName = "noButton";

    static BackWindow* create(bool quit);
    using Window::init;
    bool init(bool quit);

    void setResolveHandler(Handler handler) { resolve_ = std::move(handler); }
    void setRejectHandler(Handler handler) { reject_ = std::move(handler); }

    // The resolve handler, then "quit_yes_click" or "backhome_yes_click".
    void yesButtonDidTap();
    // The reject handler, then "quit_no_click" or "backhome_no_click".
    void noButtonDidTap();

    // As the window, then YES and NO on the panel's middle line, 28 in from its sides.
    void setContentSize(const engine::Size& size) override;

    bool isQuit() const { return quit_; }
    kp::Button* getYesButton() const { return yes_; }
    kp::Button* getNoButton() const { return no_; }

  private:
    bool quit_ = false;
    Handler resolve_;
    Handler reject_;
    kp::Button* yes_ = nullptr; // children of the panel
    kp::Button* no_ = nullptr;
};
