// The daily check-in: a modal seven-day calendar of diamond bonuses. Today's bonus is collected plainly
// or, after a rewarded video, three times over; the server grants the day and the node closes itself a
// second after the diamonds start flying in.
#pragma once

#include "features/shared/RewardMask.h"
#include "model/Wallet.h"

#include <cstdint>

namespace engine {
class Label;
class Sprite;
} // namespace engine
class AdButton;
namespace kp {
class Button;
class ScaleSprite;
} // namespace kp

class CheckinNode : public RewardMask {
  public:
    // Tile i has tag kTileTagBase + i; the day number inside a tile has tag kNumberTag.
    static constexpr const char* kAdButtonName = "checkinAdButton";
    static constexpr const char* kCollectButtonName = "checkinCollectButton";
    static constexpr int kTileTagBase = 4100;
    static constexpr int kNumberTag = 4200;
    static constexpr float kCloseDelay = 1;
    // The toast of a video collect whose day was granted but whose 3x the server refused.
    static constexpr const char* kTripleRefusedText = "The 3x bonus could not be added";

    static CheckinNode* create();
    bool init() override;

    void collectButtonDidTap();
    void adButtonDidTap();
    void backButtonDidTap() override;
    // Both buttons off, then the check-in; a video collect then asks for the tripled bonus.
    // Nothing while another collect or its video is out (a video's collect comes with its ticket).
    void collect(bool isAd, kp::OneAtATime::Ticket ticket = {});

    // For tests and the gallery.
    engine::Sprite* getTile(int day) const;
    kp::Button* getCollectButton() const { return collectButton_; }
    AdButton* getAdButton() const { return adButton_; }
    kp::ScaleSprite* getPanel() const { return panel_; }

  protected:
    // The panel and the two buttons follow the node's size.
    void layoutForSize(const engine::Size& size) override;

  private:
    bool buildPanel();
    bool buildTiles();
    bool buildButtons();
    void setButtonsEnabled(bool enabled);
    // After the server's answers: today's tile turns past and the diamonds fly in, or the toast; a
    // refused 3x is said in a toast of its own.
    void finished(bool checkedIn, const Credit& credit, bool tripleRefused = false);

    kp::ScaleSprite* panel_ = nullptr; // children of this node (the tiles are the panel's)
    AdButton* adButton_ = nullptr;
    kp::Button* collectButton_ = nullptr;
};
