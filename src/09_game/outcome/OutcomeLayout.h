// Pieces the three outcome screens share: the underlined white text button ("No Thanks", "Collect") and
// the centred icon-and-amount row under a title ("+120" coins, "x30" diamonds).
#pragma once

#include <engine/base/Geometry.h>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

namespace outcome {

// prefix + n ("+120", "x30", "LEVEL 50"), built by appending.
std::string amountText(const char* prefix, int n);

// A kp::Button of (w, h) titled `text`: white, size 16, the rounded font, underlined.
kp::Button* createTextButton(const std::string& text, engine::Size size);
// An amount label in the rounded font of `size`.
engine::Label* createAmountLabel(const std::string& text, float size);
// Icon (19 × 19, anchor (0, 1)) and label (anchor (0, 0.5)) centred together on centreX with 6
// between them; the icon's top at `top`, the label at the icon's middle height.
void placeAmountRow(engine::Sprite* icon, engine::Label* label, float centreX, float top);

} // namespace outcome
