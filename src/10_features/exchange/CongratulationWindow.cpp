/*
 * Shows a single message picked by the reason, with an OK button that dismisses the window. The
 * text is composed once, during init, so a bonus that changes in the Store afterwards does not
 * alter a window already on screen.
 */
#include "features/exchange/CongratulationWindow.h"

#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/TitleButton.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

CongratulationWindow* CongratulationWindow::create(For reason) {
    return engine::createObject<CongratulationWindow>(reason);
}

// With an inviteBonus of 50 the Shared text begins "50 diamonds". The Ordered text carries no
// number, and the invited one takes the other bonus, invitationCodeBonus.
std::string CongratulationWindow::messageFor(For reason) {
    const Store* store = Store::getStore();
    switch (reason) {
    case For::Shared:
        return std::to_string(store->inviteBonus) +
               " diamonds will send to you when your friend successfully join the game!";
    case For::Ordered:
        return "We have received your order, gifts will send to your email about 5 to 7 days";
    case For::Invited:
    default: // a value from outside the three reads as the first
        return std::to_string(store->invitationCodeBonus) + " diamonds rewards for Invited";
    }
}

bool CongratulationWindow::init(For reason) {
    reason_ = reason;
    if (!Window::init(kPanelSize, "Congratulations", false) || getBackground() == nullptr) {
        return false;
    }
    // The button may be absent, so it is tested before it is hidden.
    if (getCloseButton() != nullptr) {
        getCloseButton()->setVisible(false);
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();

    message_ = engine::Label::createWithTtf(messageFor(reason), kp::style::kRoundedFont, 16);
    if (message_ == nullptr) {
        return false;
    }
    message_->setName(kMessageName);
    message_->setTextColor(kp::style::kPanelText);
    // Long messages wrap at 232 in a panel 312 wide. The top anchor below keeps the first line in
    // place and lets further lines grow downwards.
    message_->setMaxLineWidth(size.width - 80);
    message_->setHorizontalAlignment(engine::TextHAlignment::Center);
    message_->setAnchorPoint({0.5f, 1});
    message_->setPosition(size.width / 2, size.height - 92);
    panel->addChild(message_);

    ok_ = kp::TitleButton::createOk(kOkButtonName);
    if (ok_ == nullptr) {
        return false;
    }
    ok_->setPosition(size.width / 2, 29);
    ok_->addClickEventListener([this](engine::Widget*) { okButtonDidTap(); });
    panel->addChild(ok_);
    return true;
}

void CongratulationWindow::okButtonDidTap() {
    // Names no window, unlike the order form, which passes itself to dismiss.
    ContainerScene::dismiss();
}
