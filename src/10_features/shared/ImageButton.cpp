/*
 * Builds a named image button at a size the caller fixes and wires its tap, leaving position and
 * parent to the caller.
 */
#include "features/shared/ImageButton.h"

#include "engine/ui/Button.h"

namespace features {

engine::Button* createImageButton(const std::string& name, const std::string& normal,
                                  const std::string& pressed, const engine::Size& size,
                                  const engine::Vec2& anchor, std::function<void()> tap) {
    engine::Button* button = engine::Button::create(normal, pressed);
    if (button == nullptr) {
        return nullptr;
    }
    button->setName(name);
    button->setUnifiedSizeEnabled(true);
    button->setLayoutComponentEnabled(true);
    button->setAnchorPoint(anchor);
    button->setContentSize(size);
    // An empty tap gets no listener, since calling an empty std::function throws; otherwise the
    // listener owns the callback for as long as it exists.
    if (tap) {
        button->addClickEventListener([tap = std::move(tap)](engine::Widget*) { tap(); });
    }
    return button;
}

} // namespace features
