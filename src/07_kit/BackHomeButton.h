// The back-home button that the full-screen screens carry at their top-left: a 100 × 44 kp::Button
// (not adapting to content) holding the arrow "main_return.png" (16 × 22 at (22, 22)) and the caption
// "main_home.png" (49 × 12 at (46, 22), 8 right of the arrow), both anchored at their left middle.
// The screen places it (place() for the usual top-left spot) and attaches its tap. It is a corner
// button (kp::CornerButton): a screen shown over another hides the lower one's back-home button.
#pragma once

#include "kit/Button.h"

namespace kp {

class BackHomeButton {
  public:
    static constexpr const char* kName = "backHomeButton";
    static constexpr engine::Size kSize{100, 44};

    // Named kName; null when an image is missing.
    static Button* create();
    // The usual spot: anchored at its top-left, 3 below the screen's top-left corner `topLeft`.
    static void place(Button* button, const engine::Vec2& topLeft);
};

} // namespace kp
