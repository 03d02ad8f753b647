/*
 * Builds the dialog frame as a panel sprite with its title as a child, and returns both pointers
 * without a parent for the panel.
 */
#include "kit/WindowPanel.h"

#include "engine/graphics/Label.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"

namespace kp {

WindowPanel WindowPanel::create(const engine::Size& size, const std::string& title, bool systemFont,
                                bool bottomCap) {
    WindowPanel made;
    made.panel =
        ScaleSprite::create("window_bg_top.png", "window_bg_scale.png",
                            bottomCap ? "window_bg_bottom.png" : "", ScaleSprite::Direction::Vertical);
    // Returning here leaves the title null too, since it would have no panel to hang on.
    if (made.panel == nullptr) {
        return made;
    }
    made.panel->setContentSize(size);
    made.title = systemFont ? engine::Label::createWithSystemFont(title, style::kSystemFont, kTitleFontSize)
                            : engine::Label::createWithTtf(title, style::kRoundedFont, kTitleFontSize);
    if (made.title != nullptr) {
        // Anchored by its top middle: on a 312 × 169 panel the title's top stands at (156, 147).
        made.title->setAnchorPoint({0.5f, 1.0f});
        made.title->setPosition(size.width * 0.5f, size.height - kTitleInset);
        made.panel->addChild(made.title);
    }
    return made;
}

} // namespace kp
