// A button of a screen's top-left corner: the back-home button, the home screen's settings and profile
// buttons. A screen shown over another (a modal reward screen over a round, the check-in over the home
// screen) brings corner buttons of its own, so of the corner buttons on screen only those of the screen
// entered last are drawn: a player never sees two "HOME" labels, or one over the settings button.
// The owner keeps full say over visibility; a covered button is simply not drawn.
#pragma once

#include "kit/Button.h"

#include <string>

namespace kp {

class CornerButton : public Button {
  public:
    static CornerButton* create();
    static CornerButton* create(const std::string& normalImage);

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    // Whether a corner button of another screen, entered after this one, is shown.
    bool isCovered() const;
};

} // namespace kp
