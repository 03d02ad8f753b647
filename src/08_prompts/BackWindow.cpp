/*
 * Asks a yes/no question in a window and passes the answer to handlers set by the owner. The
 * `quit` flag picks both the title and the pair of analytics events. An unset handler is skipped,
 * but the tap is still reported.
 */
#include "prompts/BackWindow.h"

#include "analytics/FruitReport.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "kit/ScaleSprite.h"
#include "kit/TitleButton.h"

BackWindow* BackWindow::create(bool quit) {
    return engine::createObject<BackWindow>(quit);
}

bool BackWindow::init(bool quit) {
    quit_ = quit;
    if (!Window::init(kPanelSize, quit ? "Quit The Game?" : "Back To Home", false)) {
        return false;
    }
    if (getCloseButton() != nullptr) {
        getCloseButton()->setVisible(false);
    }
    yes_ =
        kp::TitleButton::create("button_bg_red.png", "YES", 23, kp::TitleButton::kDialogSize, kYesButtonName);
    no_ =
        kp::TitleButton::create("button_bg_blue.png", "NO", 23, kp::TitleButton::kDialogSize, kNoButtonName);
    if (yes_ == nullptr || no_ == nullptr || getBackground() == nullptr) {
        return false;
    }
    yes_->setAnchorPoint({0, 0.5f});
    no_->setAnchorPoint({1, 0.5f});
    yes_->addClickEventListener([this](engine::Widget*) { yesButtonDidTap(); });
    no_->addClickEventListener([this](engine::Widget*) { noButtonDidTap(); });
    getBackground()->addChild(yes_);
    getBackground()->addChild(no_);
    // Applies the current size again, because the override skips the buttons until both exist.
    setContentSize(getContentSize());
    return true;
}

void BackWindow::setContentSize(const engine::Size& size) {
    Window::setContentSize(size);
    if (yes_ == nullptr || no_ == nullptr) {
        return;
    }
    const engine::Size panel = getBackground()->getContentSize();
    // On the 312 × 169 panel both stand at y 54.5, 30 below the middle, with YES starting at x 28
    // and NO ending at x 284.
    yes_->setPosition(28, panel.height * 0.5f - 30);
    no_->setPosition(panel.width - 28, yes_->getPositionY());
}

void BackWindow::yesButtonDidTap() {
    engine::RefPtr<BackWindow> hold(this); // the handler dismisses this prompt
    if (resolve_) {
        resolve_();
    }
    FruitReport* report = FruitReport::getReport();
    (quit_ ? report->quitYesClick : report->backhomeYesClick).report("");
}

void BackWindow::noButtonDidTap() {
    // The handler may drop the last other reference, and `quit_` is still read after it.
    engine::RefPtr<BackWindow> hold(this);
    if (reject_) {
        reject_();
    }
    FruitReport* report = FruitReport::getReport();
    (quit_ ? report->quitNoClick : report->backhomeNoClick).report("");
}
