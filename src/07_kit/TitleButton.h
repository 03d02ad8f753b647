// The dialogs' image buttons with a white title (YES and NO of the leaving prompt, the blue OK of the
// forms and confirmations): a kp::Button that shows its image at the size given rather than the
// image's own, named for the screen driver. The screen anchors and places it and attaches its tap.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace kp {

class Button;

class TitleButton {
  public:
    static constexpr engine::Size kDialogSize{114, 42};

    // `image` at `size` with `title` in white at `fontSize`; null when the image is missing.
    static Button* create(const std::string& image, const std::string& title, float fontSize,
                          const engine::Size& size, const std::string& name);
    // The blue OK: "button_bg_blue.png" at 114 × 42, anchored at its bottom centre, "OK" at size 20.
    static Button* createOk(const std::string& name);
};

} // namespace kp
