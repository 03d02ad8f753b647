// The framed panel of the game's dialogs: the window images ("window_bg_top.png", "window_bg_scale.png",
// "window_bg_bottom.png") stretched vertically to the size given, and its title at size 24 anchored at
// its top middle, 22 below the panel's top. The dialog windows, the check-in calendar and the invitation
// code panel stand on it; the owner anchors, names and places the panel.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Label;
}

namespace kp {

class ScaleSprite;

struct WindowPanel {
    static constexpr float kTitleFontSize = 24;
    static constexpr float kTitleInset = 22;

    // The title in the rounded TTF font, or with `systemFont` in the system font file. Without
    // `bottomCap` the panel is open at its bottom (another panel continues it). The panel is null when
    // an image is missing; the title is null when no label could be made.
    static WindowPanel create(const engine::Size& size, const std::string& title, bool systemFont = false,
                              bool bottomCap = true);

    ScaleSprite* panel = nullptr;
    engine::Label* title = nullptr; // a child of the panel
};

} // namespace kp
