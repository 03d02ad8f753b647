// The settings window of the home screen: the sound switch (Store mute, the audio engine at once) and
// two buttons that open the feedback and rating windows on top of it.
#pragma once

#include "kit/ModalWindow.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Switch;
}

class SettingWindow : public ModalWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 273};
    static constexpr const char* kSoundSwitchName = "soundSwitch";
    static constexpr const char* kFeedbackButtonName = "feedbackButton";
    static constexpr const char* kRateButtonName = "rateButton";

    static SettingWindow* create();
    using ModalWindow::init;
    bool init() override;

    void feedbackButtonDidTap();
    void rateButtonDidTap();
    // The switch's new state: mute is its opposite, saved at once, and the audio engine follows.
    void soundSwitchDidChange(bool on);

    engine::Sprite* getSoundIcon() const { return icon_; }
    engine::Label* getSoundCaption() const { return caption_; }
    kp::Switch* getSoundSwitch() const { return switch_; }
    engine::Sprite* getRule() const { return rule_; }
    engine::Button* getFeedbackButton() const { return feedback_; }
    engine::Button* getRateButton() const { return rate_; }

  private:
    engine::Sprite* icon_ = nullptr; // children of the panel
    engine::Label* caption_ = nullptr;
    kp::Switch* switch_ = nullptr;
    engine::Sprite* rule_ = nullptr;
    engine::Button* feedback_ = nullptr;
    engine::Button* rate_ = nullptr;
};
