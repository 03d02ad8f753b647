// The lucky wheel: a modal disc of six reward slots that turns for five seconds and stops on the
// reward the server drew, which then flies into the currency indicators. The first spin is free, the
// following ones each need a rewarded video, up to the day's limit.
#pragma once

#include "features/shared/RewardMask.h"
#include "model/Wallet.h"
#include "model/Wheel.h"

#include <optional>
#include <string>

namespace engine {
class Sprite;
}
namespace kp {
class Button;
}

class WheelNode : public RewardMask {
  public:
    static constexpr const char* kStartButtonName = "wheelStartButton";
    static constexpr const char* kAdButtonName = "wheelAdButton";
    static WheelNode* create();
    bool init() override;
    void onExit() override;

    // Free spin while none was made yet; afterwards the video spin, disabled at the limit.
    void updateButtonStatus();
    void startButtonDidTap();
    void adButtonDidTap();
    // Closes the wheel, then an interstitial.
    void backButtonDidTap() override;
    // Both buttons off, then the server draws the prize; isAd only picks the event.
    // The spin's request; nothing while another video or spin of the screen is out (a video's spin
    // comes with the video's ticket).
    void wheelRotate(bool isAd, kp::OneAtATime::Ticket ticket = {});

    // For tests and the gallery.
    engine::Sprite* getDisc() const { return disc_; }
    kp::Button* getStartButton() const { return startButton_; }
    kp::Button* getAdButton() const { return adButton_; }
    std::string slotText(int slot) const;
    // The slot the last answer landed on (−1: none matched), as the disc turns to it.
    int getLandingSlot() const { return landingSlot_; }

  private:
    bool buildWheel();
    bool buildSlots();
    bool buildButtons();
    // Enables the buttons the status allows.
    void restoreButtons();
    void spinAnswered(bool ok, const Wheel& wheel);
    void spinEnded();
    // Hands the unpaid prize to the indicators once: with the fly-in, or at once when the wheel has
    // gone before the disc stopped.
    void payOut();
    // One more spin made: Player's count (saved) and the day's count.
    static void countSpin();
    // The prize as a payment of the currency it pays.
    static Credit creditOf(const Wheel& prize);

    kp::OneAtATime::Ticket spinning_;      // held from the request until the disc stops or the spin fails
    engine::Sprite* background_ = nullptr; // children of this node
    engine::Sprite* disc_ = nullptr;
    engine::Sprite* centre_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    kp::Button* startButton_ = nullptr;
    kp::Button* adButton_ = nullptr;
    int landingSlot_ = -1;
    // The prize the server granted that the indicators have not shown yet.
    std::optional<Wheel> unpaid_;
};
