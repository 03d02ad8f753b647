/*
 * Gives reward screens their header and a guarded way to play a rewarded video. Any size change
 * places the header again and then lets the subclass lay out its own nodes. A video takes a ticket
 * first, so one operation runs at a time.
 */
#include "features/shared/RewardMask.h"

#include "bridge/Bridge.h"
#include "kit/BackHomeButton.h"
#include "kit/Button.h"
#include "kit/FailedOperation.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "scene/NodeAvailable.h"

bool RewardMask::init() {
    if (!Mask::init()) {
        return false;
    }
    currency_ = kp::CurrencyPair::create();
    backButton_ = kp::BackHomeButton::create();
    if (currency_ == nullptr || backButton_ == nullptr) {
        return false;
    }
    backButton_->addClickEventListener([this](engine::Widget*) { backButtonDidTap(); });
    addChild(currency_);
    addChild(backButton_);
    // Repeats the size set before the header existed, this time placing it. This also calls
    // layoutForSize, so an override must cope with nodes its subclass has not made yet.
    setContentSize(getContentSize());
    return true;
}

void RewardMask::setContentSize(const engine::Size& size) {
    Mask::setContentSize(size);
    if (currency_ == nullptr) {
        return; // the mask sizes itself before the header exists
    }
    kp::CurrencyPair::place(currency_, {size.width, size.height});
    kp::BackHomeButton::place(backButton_, {0, size.height});
    layoutForSize(size);
}

void RewardMask::watchVideoThen(std::function<void(kp::OneAtATime::Ticket)> rewarded) {
    kp::OneAtATime::Ticket ticket = actions_.begin();
    if (!ticket) {
        return; // a video or a request of this screen is out
    }
    // Keeps the screen alive until the advert answers, even if it has been closed meanwhile.
    engine::RefPtr<RewardMask> hold(this);
    qn::Bridge::getInstance()->showAd(
        qn::Bridge::AdMode::RewardedVideo, "",
        [hold, ticket, rewarded = std::move(rewarded)](bool success, qn::Bridge::AdReason) {
            // The reward runs without asking whether the screen is still shown; only the toast
            // depends on that.
            if (success) {
                rewarded(ticket);
            } else if (NodeAvailable::getInstance()->isAvilable(hold.get())) {
                kp::showFailedOperation(hold.get());
            }
        });
}
