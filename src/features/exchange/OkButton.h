// The blue OK button of the exchange windows: "button_bg_blue.png" at 114 × 42, anchored at its
// bottom centre, with a white title "OK" at size 20.
#pragma once

namespace kp {
class Button;
}

namespace exchange {

// Null when the image is missing.
kp::Button* createOkButton(const char* name);

} // namespace exchange
