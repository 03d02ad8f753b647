/*
 * Builds the order form from top to bottom, each part placed from the measured bottom of the one
 * above, and then carries an order from the tap on OK to its answer. A tap is first checked
 * locally against the player's diamonds and the typed texts, and only a form that passes reaches
 * the server. The answer splits in two: the charge needs no window, while the closing of the form
 * runs behind a guard on it.
 */
#include "features/exchange/CardWindow.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/EditBox.h"
#include "features/exchange/CongratulationWindow.h"
#include "features/exchange/OrderCheck.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/EditField.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/TitleButton.h"
#include "model/Player.h"
#include "model/Wallet.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

namespace {

constexpr engine::Size kFieldSize{217, 29};

// The anchor's y is the share of the height that lies below the position. A node 32 high at y 312
// with anchor y 1 has its bottom at 280.
float bottomOf(const engine::Node* node) {
    return node->getPositionY() - node->getContentSize().height * node->getAnchorPoint().y;
}

} // namespace

CardWindow* CardWindow::create(const Card& card) {
    return engine::createObject<CardWindow>(card);
}

bool CardWindow::init(const Card& card) {
    // The form keeps its own copy, since the price and id are read again when OK is tapped.
    card_ = card;
    if (!Window::init(kPanelSize, card.currency + card.price + " " + card.name, true) ||
        getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();

    // The cost plate is sized from its label: label, icon, the 6 between them and 56 of margins.
    plate_ = engine::Sprite::createFromFile("window_text_bg.png");
    icon_ = engine::Sprite::createFromFile("diamond.png");
    std::string cost = "-"; // the full number, appended (which the release build's string check accepts)
    cost += std::to_string(card.diamond);
    cost_ = engine::Label::createWithTtf(cost, kp::style::kRoundedFont, 18);
    if (plate_ == nullptr || icon_ == nullptr || cost_ == nullptr) {
        return false;
    }
    cost_->setTextColor(kp::style::kPanelText);
    icon_->setContentSize({22, 22});
    // Measured after the resize to 22, so the plate fits the icon as drawn and not the image's own
    // size.
    const float iconWidth = icon_->getContentSize().width;
    // A label 40 wide gives m = 40 + 22 + 6 = 68 and a plate of 124. The icon's centre is then at
    // 28 + 11 = 39 and the label runs from 56 to 96, which leaves 28 on both sides.
    const float m = cost_->getContentSize().width + iconWidth + 6;
    plate_->setAnchorPoint({0.5f, 1});
    plate_->setContentSize({m + 56, 32});
    plate_->setPosition(size.width / 2, size.height - 83);
    panel->addChild(plate_);
    icon_->setAnchorPoint({0.5f, 0.5f});
    icon_->setPosition((plate_->getContentSize().width - m) / 2 + iconWidth / 2,
                       plate_->getContentSize().height / 2);
    plate_->addChild(icon_);
    cost_->setAnchorPoint({0, 0.5f});
    cost_->setPosition(icon_->getPositionX() + iconWidth / 2 + 6, icon_->getPositionY());
    plate_->addChild(cost_);

    instruction_ = engine::Label::createWithTtf("Please enter your real email and phone number",
                                                kp::style::kRoundedFont, 16);
    if (instruction_ == nullptr) {
        return false;
    }
    instruction_->setTextColor(kp::style::kPanelText);
    // The line width has to be set before the first field is placed, because wrapping changes the
    // label's height and the fields hang from its bottom.
    instruction_->setMaxLineWidth(size.width - 92);
    instruction_->setHorizontalAlignment(engine::TextHAlignment::Center);
    instruction_->setAnchorPoint({0.5f, 1});
    instruction_->setPosition(size.width / 2, bottomOf(plate_) - 16);
    panel->addChild(instruction_);

    // Each field's box hangs below the one before it.
    email_ = addField(instruction_, 18, "  Input your Email", kEmailFieldName);
    // The next field hangs from the parent box, because a field's own position is relative to its
    // box and not to the panel.
    confirmation_ = email_ == nullptr
                        ? nullptr
                        : addField(email_->getParent(), 16, "  Confirm your Email", kConfirmationFieldName);
    phone_ = confirmation_ == nullptr
                 ? nullptr
                 : addField(confirmation_->getParent(), 16, "  Input your phone number", kPhoneFieldName);
    ok_ = kp::TitleButton::createOk(kOkButtonName);
    // A failed field makes the ones after it null too, so testing phone_ covers all three.
    if (phone_ == nullptr || ok_ == nullptr) {
        return false;
    }
    ok_->setPosition(size.width / 2, 29);
    ok_->addClickEventListener([this](engine::Widget*) { okButtonDidTap(); });
    panel->addChild(ok_);
    return true;
}

engine::EditBox* CardWindow::addField(engine::Node* above, float gap, const char* placeholder,
                                      const char* name) {
    const kp::EditField made = kp::EditField::create(kFieldSize, placeholder, name);
    if (made.box == nullptr) {
        return nullptr;
    }
    made.box->setPosition(getBackground()->getContentSize().width / 2, bottomOf(above) - gap);
    getBackground()->addChild(made.box);
    return made.field;
}

void CardWindow::okButtonDidTap() {
    const std::optional<std::string> refusal =
        exchange::orderRefusal(Player::getPlayer()->diamonds, card_.diamond, email_->getText(),
                               confirmation_->getText(), phone_->getText());
    // A refused form leaves here before OK is disabled, so the player can correct the fields and
    // tap again.
    if (refusal) {
        kp::Alert::alert(*refusal, this);
        return;
    }
    ordering_ = kp::DisabledWhileBusy({ok_});
    // Copied out of the card so that the answer can charge it without touching the window.
    const int32_t cost = card_.diamond;
    // The window is held until the answer; the cost is taken whether or not it is still shown.
    Server::getServer()->cardExchange(
        email_->getText(), card_.id, phone_->getText(),
        [finish = NodeAvailable::guard(this, [this](bool ok) { orderDidFinish(ok); }),
         cost](bool ok, const std::string&, std::optional<int64_t> balance) mutable {
            if (ok) {
                // Charged before finish, which may do nothing when the window has gone.
                Wallet::charge(Currency::Diamonds, cost, balance);
            }
            finish(ok);
        });
}

void CardWindow::orderDidFinish(bool ok) {
    // A failed order leaves the form open with its texts for another try.
    if (!ok) {
        ordering_.fail(this);
        return;
    }
    ordering_.release();
    ContainerScene::dismiss(this);
    ContainerScene::showNode(CongratulationWindow::create(CongratulationWindow::For::Ordered));
}
