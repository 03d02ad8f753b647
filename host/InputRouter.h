// Turns SDL events into what the game hears on a phone: the left mouse button as one finger (began,
// moved, ended; leaving the window or losing the focus cancels it), typed text for the focused text
// field, Escape as the phone's back button, and minimising and restoring as going to the background
// and coming back.
#pragma once

#include "TextInputAdapter.h"

#include <SDL.h>
#include <functional>

class HostView;

class InputRouter {
  public:
    struct Hooks {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> backButton;
        std::function<void()> resized;
    };
    // The touch id the mouse uses.
    static constexpr int kMouseTouch = 0;

    InputRouter(const HostView& view, TextInputAdapter& text, Hooks hooks);

    // False when the event asks the program to end (the window was closed).
    bool handle(const SDL_Event& event);
    bool isInBackground() const { return background_; }
    bool isTouching() const { return touching_; }

  private:
    void cancelTouch();
    void goBackground();
    void goForeground();

    const HostView& view_;
    TextInputAdapter& text_;
    Hooks hooks_;
    bool touching_ = false;
    bool background_ = false;
    int lastX_ = 0, lastY_ = 0;
};
