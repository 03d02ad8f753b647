// The one-line edit field of the forms (the order form, the invitation prompt): a "window_text_bg.png"
// box anchored at its top middle, carrying an edit box of the same size on a transparent background at
// its left middle. Typed text in the panels' dark colour, the placeholder in the system font in the
// placeholder colour, both at size 16. The screen places the box and adds it to its panel.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class EditBox;
class Sprite;
} // namespace engine

namespace kp {

struct EditField {
    static constexpr float kFontSize = 16;

    // Both null when an image is missing.
    static EditField create(const engine::Size& size, const std::string& placeholder,
                            const std::string& name);

    engine::Sprite* box = nullptr;
    engine::EditBox* field = nullptr; // a child of the box, named `name`
};

} // namespace kp
