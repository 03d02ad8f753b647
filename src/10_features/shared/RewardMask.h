// The base of the modal reward screens (the lucky wheel, the daily check-in): a mask with the back-home
// button at its top-left and the currency pair at its top-right, both placed again whenever the node's
// size is set, and registered with NodeAvailable while on stage (their server answers ask it).
#pragma once

#include "kit/OneAtATime.h"
#include "modal/Mask.h"
#include "scene/OnStage.h"

#include <functional>

namespace kp {
class Button;
}
class CurrencyNode;

class RewardMask : public OnStage<kp::Mask> {
  public:
    // The mask, then the two header pieces; false when one cannot be made.
    bool init() override;
    void setContentSize(const engine::Size& size) override;

    // What the back-home button does.
    virtual void backButtonDidTap() = 0;

    CurrencyNode* getCurrency() const { return currency_; }
    kp::Button* getBackButton() const { return backButton_; }

  protected:
    // The size changed after the header was placed (subclasses place their own nodes).
    virtual void layoutForSize(const engine::Size&) {}
    // A rewarded video; `rewarded` runs when it was watched to the end (even after the screen closed:
    // the reward is the player's), with the ticket that keeps the screen's other operations off until
    // its own request ends; else the failed-operation toast while the screen is shown. Nothing while
    // another operation of the screen is out.
    void watchVideoThen(std::function<void(kp::OneAtATime::Ticket)> rewarded);
    // The screen's operations (a video, a request), one at a time.
    kp::OneAtATime& actions() { return actions_; }

  private:
    kp::OneAtATime actions_;
    CurrencyNode* currency_ = nullptr; // children of this node
    kp::Button* backButton_ = nullptr;
};
