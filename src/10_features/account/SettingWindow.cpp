/*
 * Builds the sound row, a dividing line and two image buttons on the settings panel. The switch
 * starts from the stored mute flag, and each change goes to the store and then to the audio
 * engine. The two buttons put their windows up without dismissing this one, then report the click.
 */
#include "features/account/SettingWindow.h"

#include "analytics/FruitReport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "features/account/FeedbackWindow.h"
#include "features/account/RateWindow.h"
#include "features/shared/ImageButton.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/Switch.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

SettingWindow* SettingWindow::create() {
    return engine::createObject<SettingWindow>();
}

bool SettingWindow::init() {
    if (!Window::init(kPanelSize, "Settings", false) || getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();

    icon_ = engine::Sprite::createFromFile("window_setting_music.png");
    caption_ = engine::Label::createWithTtf("Sound", kp::style::kRoundedFont, 16);
    switch_ = kp::Switch::create("window_setting_switch_off.png", "window_setting_switch_on.png");
    rule_ = engine::Sprite::createFromFile("window_under_line.png");
    feedback_ = features::createImageButton(kFeedbackButtonName, "window_setting_feedback.png", "", {79, 79},
                                            {0.5f, 0.5f}, [this] { feedbackButtonDidTap(); });
    rate_ = features::createImageButton(kRateButtonName, "window_setting_rate.png", "", {79, 79},
                                        {0.5f, 0.5f}, [this] { rateButtonDidTap(); });
    // One test for all six parts, ahead of the first addChild: the layout below reads positions
    // and sizes back from the parts themselves.
    if (icon_ == nullptr || caption_ == nullptr || switch_ == nullptr || rule_ == nullptr ||
        feedback_ == nullptr || rate_ == nullptr) {
        return false;
    }
    icon_->setAnchorPoint({0.5f, 0.5f});
    icon_->setContentSize({26, 26});
    // The margins 35 and 88 are measured to the icon's edges, so half of its 26 is added for the
    // centre: x 48 and, on a 273-high panel, y 172. The caption and the switch share this y.
    icon_->setPosition(35 + 26.0f / 2, size.height - 88 - 26.0f / 2);
    panel->addChild(icon_);
    const float iconY = icon_->getPositionY();

    caption_->setTextColor(kp::style::kPanelText);
    caption_->setAnchorPoint({0, 0.5f});
    // Begins 8 after the icon's right edge: 48 + 13 + 8 = 69.
    caption_->setPosition(icon_->getPositionX() + icon_->getContentSize().width / 2 + 8, iconY);
    panel->addChild(caption_);

    switch_->setName(kSoundSwitchName);
    switch_->setAnchorPoint({1, 0.5f});
    switch_->setContentSize({62, 26});
    switch_->setPosition(size.width - 35, iconY);
    // The store keeps mute while the switch shows sound on, hence the negation here and in
    // soundSwitchDidChange. The starting state is set before the handler is attached, so that it
    // cannot be taken for a change and saved.
    switch_->setOn(!Store::getStore()->mute);
    switch_->switchDidTap([this](bool on) { soundSwitchDidChange(on); });
    panel->addChild(switch_);

    rule_->setAnchorPoint({0.5f, 0.5f});
    rule_->setContentSize({size.width - 24, 1});
    rule_->setPosition(size.width / 2, size.height - 134);
    panel->addChild(rule_);

    feedback_->setPosition(54 + 79.0f / 2, 29 + 79.0f / 2);
    panel->addChild(feedback_);
    // Mirrors the feedback button: on a 312-wide panel the centres are at 93.5 and 218.5, each 54
    // from its side to the button's edge.
    rate_->setPosition(size.width - 54 - 79.0f / 2, feedback_->getPositionY());
    panel->addChild(rate_);
    return true;
}

void SettingWindow::soundSwitchDidChange(bool on) {
    Store* store = Store::getStore();
    store->mute = !on;
    store->synchronize();
    engine::AudioEngine::shared().setEnabled(on);
}

void SettingWindow::feedbackButtonDidTap() {
    ContainerScene::showNode(FeedbackWindow::create());
    FruitReport::getReport()->settingsSystemFeedbackClick.report("");
}

void SettingWindow::rateButtonDidTap() {
    ContainerScene::showNode(RateWindow::create());
    FruitReport::getReport()->settingsSystemRateClick.report("");
}
