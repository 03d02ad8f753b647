/*
 * Builds a text box and a submit button on the window's panel and sends the typed text to the
 * server. A tap runs submitButtonDidTap, which turns the button off until the answer comes. The
 * answer then either closes the window or leaves it open for another try.
 */
#include "features/account/FeedbackWindow.h"

#include "analytics/FruitReport.h"
#include "engine/core/Director.h"
#include "engine/ui/TextBox.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/FailedOperation.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/TitleButton.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

FeedbackWindow* FeedbackWindow::create() {
    return engine::createObject<FeedbackWindow>();
}

bool FeedbackWindow::init() {
    if (!Window::init(kPanelSize, "Feedback", false) || getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();

    text_ = engine::TextBox::create({267, 174}, "window_text_bg.png");
    submit_ = kp::TitleButton::createOk(kSubmitButtonName);
    if (text_ == nullptr || submit_ == nullptr) {
        return false;
    }
    text_->setName(kTextBoxName);
    text_->setAnchorPoint({0.5f, 1});
    // Anchored by its top edge: on a 353-high panel the box runs from y 274 down to 100, clear of
    // the button at y 29.
    text_->setPosition(size.width / 2, size.height - 79);
    text_->setFontSize(16);
    text_->setTextColor(kp::style::kPanelText);
    text_->setPlaceholder(kEmptyText);
    text_->setPlaceholderFontSize(16);
    text_->setPlaceholderColor(kp::style::kFieldPlaceholder);
    panel->addChild(text_);

    submit_->setTitleText("Submit");
    submit_->setPosition(size.width / 2, 29);
    submit_->addClickEventListener([this](engine::Widget*) { submitButtonDidTap(); });
    panel->addChild(submit_);
    return true;
}

void FeedbackWindow::submitButtonDidTap() {
    if (text_->isEmpty()) {
        kp::Alert::alert(kEmptyText, this);
        return;
    }
    // Turned off before the request goes out, so that a second tap cannot send the same text again
    // while the answer is awaited.
    submit_->setEnabled(false);
    auto answered = NodeAvailable::guard(this, [this](bool ok) {
        if (!ok) {
            kp::showFailedOperation(this, {submit_});
            return;
        }
        submit_->setEnabled(true);
        // Over the running scene, so that the toast outlives the window.
        kp::Alert::alert(kSentText, engine::Director::getInstance().getRunningScene());
        // This window, not the top one: another may have been raised over it while the answer came.
        ContainerScene::dismiss(this);
    });
    // The click is reported when the answer arrives, successful or not. The report stands outside
    // the guarded handler because it needs nothing from the window.
    Server::getServer()->feedback(text_->getText(), [answered = std::move(answered)](bool ok) mutable {
        FruitReport::getReport()->settingsSystemFeedbackSubmitClick.report("");
        answered(ok);
    });
}
