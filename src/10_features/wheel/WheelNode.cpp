/*
 * Runs a spin from tap to payment. A tap, directly or after a video, reaches wheelRotate, which
 * takes the screen's ticket and asks the server; spinAnswered counts the spin, stores the prize in
 * unpaid_ and turns the disc; spinEnded frees the buttons and pays. The server decides the prize,
 * and the disc only acts it out, so closing the wheel early changes how the prize is shown and not
 * whether it is. The spin counts in Store decide which button the player sees next.
 */
#include "features/wheel/WheelNode.h"

#include "analytics/FruitReport.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "features/wheel/WheelRules.h"
#include "kit/Button.h"
#include "kit/FailedOperation.h"
#include "kit/InterstitialCounter.h"
#include "kit/Style.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/Payout.h"
#include "model/Store.h"
#include "model/Wallet.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

namespace {

constexpr engine::Size kBackgroundSize{312, 312};
constexpr engine::Size kDiscSize{261, 261};
constexpr engine::Size kButtonSize{166, 51};

engine::Sprite* makeSprite(const char* file, const engine::Size& size, const char* name) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(file);
    if (sprite != nullptr) {
        sprite->setContentSize(size);
        sprite->setName(name);
    }
    return sprite;
}

kp::Button* makeSpinButton(const char* image, const char* name) {
    kp::Button* button = kp::Button::create(image);
    if (button != nullptr) {
        button->setUnifiedSizeEnabled(true);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize(kButtonSize);
        button->setName(name);
    }
    return button;
}

} // namespace

WheelNode* WheelNode::create() {
    return engine::createObject<WheelNode>();
}

bool WheelNode::init() {
    if (!RewardMask::init()) {
        return false;
    }
    // The order matters: the slots are added to the disc, and the buttons are placed from the
    // background's position, both made by buildWheel. A failed step ends init before
    // updateButtonStatus touches buttons that may be null.
    if (!buildWheel() || !buildSlots() || !buildButtons()) {
        return false;
    }
    updateButtonStatus();
    return true;
}

void WheelNode::onExit() {
    RewardMask::onExit();
    // Closed while the disc was still turning (its actions stop with it): the prize the server already
    // credited reaches the indicators without the fly-in.
    payOut();
}

// The node covers the visible area and its own space starts at the visible origin, so the wheel is
// centred on half the visible width.
bool WheelNode::buildWheel() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float x = visible.width / 2;
    // Centres a block 420 high and puts the wheel's centre half a background (156) below its top:
    // for a visible height of 568 that is 568 − 74 − 156 = 338.
    const float y = visible.height - (visible.height - 420) / 2 - 156;
    background_ = makeSprite("wheel_bg.png", kBackgroundSize, "wheelBackground");
    disc_ = makeSprite("wheel_rotation.png", kDiscSize, "wheelDisc");
    centre_ = makeSprite("wheel_center.png", {72, 72}, "wheelCentre");
    pointer_ = makeSprite("wheel_pointer.png", {48, 61}, "wheelPointer");
    if (background_ == nullptr || disc_ == nullptr || centre_ == nullptr || pointer_ == nullptr) {
        return false;
    }
    background_->setPosition(x, y);
    disc_->setPosition(x, y);
    centre_->setPosition(x, y);
    pointer_->setPosition(x, y + kBackgroundSize.height / 2 - 20);
    addChild(background_);
    addChild(disc_);
    addChild(centre_);
    addChild(pointer_);
    return true;
}

bool WheelNode::buildSlots() {
    const std::vector<Wheel>& rewards = Store::getStore()->wheels;
    const float radius = kDiscSize.width / 2;
    // Slot nodes are children of the disc, so they turn with it and are placed in its own space,
    // where the centre is (130.5, 130.5) and not the origin.
    const engine::Vec2 centre{radius, kDiscSize.height / 2};
    for (int i = 0; i < wheel::kSlotCount; ++i) {
        // The currency the slot pays, as the pay-out credits it.
        engine::Sprite* icon = makeSprite(wheel::slotIcon(rewards, i).c_str(), {22, 22}, "");
        engine::Label* label =
            engine::Label::createWithTtf(wheel::slotText(rewards, i), kp::style::kRoundedFont, 20);
        if (icon == nullptr || label == nullptr) {
            return false;
        }
        icon->setName("wheelSlotIcon" + std::to_string(i));
        icon->setRotation(wheel::slotRotation(i));
        icon->setPosition(centre + wheel::slotOffset(radius, 0.43f, i));
        label->setName("wheelSlotLabel" + std::to_string(i));
        label->setTextColor(kp::style::kPanelText);
        label->setRotation(wheel::slotRotation(i));
        label->setPosition(centre + wheel::slotOffset(radius, 0.72f, i));
        disc_->addChild(icon);
        // The tag is how slotText finds the label again when an answer has to be matched to a
        // slot.
        disc_->addChild(label, 0, wheel::kLabelTagBase + i);
    }
    return true;
}

bool WheelNode::buildButtons() {
    startButton_ = makeSpinButton("wheel_start.png", kStartButtonName);
    adButton_ = makeSpinButton("wheel_ad.png", kAdButtonName);
    if (startButton_ == nullptr || adButton_ == nullptr) {
        return false;
    }
    const float x = background_->getPositionX();
    // Measured down from the wheel's centre: 338 − 156 − 57 − 51 − 26 = 48 at a visible height of
    // 568.
    const float y = background_->getPositionY() - kBackgroundSize.height / 2 - 57 - kButtonSize.height - 26;
    startButton_->setPosition(x, y);
    // Both buttons share one place because buttonStatus shows just one of them at a time.
    adButton_->setPosition(x, y);
    startButton_->addClickEventListener([this](engine::Widget*) { startButtonDidTap(); });
    adButton_->addClickEventListener([this](engine::Widget*) { adButtonDidTap(); });
    addChild(startButton_);
    addChild(adButton_);
    return true;
}

std::string WheelNode::slotText(int slot) const {
    // A slot without a label gives a null child, which the cast passes on, and so an empty text.
    const auto* label = dynamic_cast<const engine::Label*>(disc_->getChildByTag(wheel::kLabelTagBase + slot));
    return label != nullptr ? label->getString() : std::string();
}

void WheelNode::updateButtonStatus() {
    const Store* store = Store::getStore();
    const wheel::ButtonStatus status = wheel::buttonStatus(store->wheelSpinCount, store->wheelSpinLimit);
    startButton_->setVisible(status.freeVisible);
    adButton_->setVisible(status.adVisible);
    if (status.adVisible) {
        adButton_->setEnabled(status.adEnabled);
    }
}

void WheelNode::restoreButtons() {
    // Giving the ticket back lets the next tap begin a spin; while it is held, begin() refuses.
    spinning_.reset();
    startButton_->setEnabled(true);
    adButton_->setEnabled(true);
    updateButtonStatus(); // the limit still holds: the video button stays off there
}

void WheelNode::startButtonDidTap() {
    wheelRotate(false);
}

void WheelNode::adButtonDidTap() {
    // The reference keeps the node alive until the video's callback has run, even if the wheel is
    // closed meanwhile.
    engine::RefPtr<WheelNode> hold(this);
    watchVideoThen([hold](kp::OneAtATime::Ticket ticket) { hold->wheelRotate(true, std::move(ticket)); });
}

void WheelNode::backButtonDidTap() {
    ContainerScene::dismiss(this);
    kp::InterstitialCounter::showNow();
}

void WheelNode::wheelRotate(bool isAd, kp::OneAtATime::Ticket ticket) {
    // A free spin comes without a ticket and has to get one here. A video spin brings the one its
    // video already holds, so asking again would be refused.
    if (!ticket) {
        ticket = actions().begin();
    }
    if (!ticket) {
        return; // a spin or its video is out
    }
    spinning_ = std::move(ticket);
    startButton_->setEnabled(false);
    adButton_->setEnabled(false);
    engine::RefPtr<WheelNode> hold(this);
    Server::getServer()->luckyWheel([hold, isAd](bool ok, Wheel wheel) {
        FruitReport* report = FruitReport::getReport();
        (isAd ? report->spinAdClick : report->spinStartClick).report();
        if (!NodeAvailable::getInstance()->isAvilable(hold.get())) {
            if (ok) {
                // The wheel was closed while the server drew: the spin is counted and the prize, which
                // the server credited at once, shown on the indicators without the fly-in.
                countSpin();
                kp::payFrom(nullptr, nullptr, creditOf(wheel));
            }
            return;
        }
        hold->spinAnswered(ok, wheel);
    });
}

void WheelNode::spinAnswered(bool ok, const Wheel& wheel) {
    if (!ok) {
        restoreButtons();
        kp::showFailedOperation(this);
        return;
    }
    // Counted before the disc turns, so a wheel closed in mid-turn has still used up the spin.
    // When the buttons come back the new count is in place: going from 0 to 1 swaps the free
    // button for the video one.
    countSpin();
    std::array<std::string, wheel::kSlotCount> texts;
    for (int i = 0; i < wheel::kSlotCount; ++i) {
        texts[static_cast<std::size_t>(i)] = slotText(i);
    }
    // Matched against the texts on the disc rather than Store's list, which may have changed since
    // the labels were made. The slot only sets where the disc stops; the amount paid comes from
    // the answer.
    landingSlot_ = wheel::landingSlot(texts, wheel.value);
    // Set before the action starts, so that onExit finds the prize if the disc never finishes.
    unpaid_ = wheel;
    disc_->runAction(engine::Sequence::create({engine::EaseSineInOut::create(engine::RotateTo::create(
                                                   wheel::kSpinSeconds, wheel::targetAngle(landingSlot_))),
                                               engine::CallFunc::create([this] { spinEnded(); })}));
}

void WheelNode::spinEnded() {
    restoreButtons();
    payOut();
}

void WheelNode::payOut() {
    if (!unpaid_) {
        return;
    }
    const Wheel prize = *unpaid_;
    // Emptied before paying, since both spinEnded and onExit come here: whichever is second finds
    // nothing and the prize is shown once.
    unpaid_.reset();
    kp::payFrom(this, getCurrency(), creditOf(prize));
}

void WheelNode::countSpin() {
    Wallet::countWheelSpin();
    // updateButtonStatus reads this count, so it has to follow the saved one without waiting for
    // fresh data from the server.
    Store::getStore()->wheelSpinCount += 1;
}

Credit WheelNode::creditOf(const Wheel& prize) {
    // The same type test picks the slot's icon, which keeps the icon and the credited currency in
    // step.
    return Credit{wheel::paysCoins(prize.type) ? Currency::Coins : Currency::Diamonds, prize.value,
                  std::nullopt};
}
