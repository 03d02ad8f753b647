// The framed dialog of the game: a mask carrying the window panel (kp::WindowPanel) with its title,
// and a close button standing on the panel's top-right corner. Subclasses add their content to the
// panel. The base close removes the window from its parent; a window shown through the modal
// container closes through it instead (ModalWindow).
#pragma once

#include "modal/Mask.h"

#include <string>

namespace engine {
class Button;
class Label;
} // namespace engine

namespace kp {
class ScaleSprite;
}

class Window : public kp::Mask {
  public:
    static constexpr float kCloseButtonSize = 44;
    static constexpr const char* kCloseButtonName = "closeButton";

    static Window* create(const engine::Size& panelSize, const std::string& title, bool systemFont = false);
    using kp::Mask::init;
    // The panel size, the title, and the font: the rounded TTF font, or with `systemFont` the system
    // font file. Fails only when the mask fails.
    virtual bool init(const engine::Size& panelSize, const std::string& title, bool systemFont);
    // Runs when a touch that began on the close button ends inside it. The base leaves the parent.
    virtual void closeButtonDidTap();

    // The mask takes the size; the panel is centred and the close button stands 24 left of and 3 below
    // the panel's top-right corner (its own bottom-right corner there).
    void setContentSize(const engine::Size& size) override;

    kp::ScaleSprite* getBackground() const { return background_; }
    engine::Button* getCloseButton() const { return closeButton_; }
    engine::Label* getTitleLabel() const { return title_; }

  private:
    kp::ScaleSprite* background_ = nullptr; // children of the window (the title of the background)
    engine::Button* closeButton_ = nullptr;
    engine::Label* title_ = nullptr;
};
