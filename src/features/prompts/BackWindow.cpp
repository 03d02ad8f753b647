/*
 * A YES/NO prompt that asks either whether to quit the game or whether to go back to the home
 * screen. The quit flag given at creation picks the title and, later, which pair of click reports
 * is used. A tap runs the matching handler, if one is set, and then sends its report.
 */
#include "features/prompts/BackWindow.h"

#include "analytics/FruitReport.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"

namespace {

// A 114 × 42 prompt button with a white size-23 title; false when its image is missing.
kp::Button* promptButton(const char* image, const char* title, const char* name) {
    kp::Button* button = kp::Button::create(image);
    if (button == nullptr) {
        return nullptr;
    }
    button->setName(name);
    button->setUnifiedSizeEnabled(true);
    button->setLayoutComponentEnabled(true);
    button->setContentSize({114, 42});
    button->setTitleText(title);
    button->getTitleLabel()->setTextColor(kp::style::kWhite);
    button->getTitleLabel()->setFontSize(23);
    return button;
}

} // namespace

BackWindow* BackWindow::create(bool quit) {
    return engine::createObject<BackWindow>(quit);
}

bool BackWindow::init(bool quit) {
    quit_ = quit;
    if (!Window::init(kPanelSize, quit ? "Quit The Game?" : "Back To Home", false)) {
        return false;
    }
    // The close button is hidden, which leaves YES and NO as the window's visible answers.
    if (getCloseButton() != nullptr) {
        getCloseButton()->setVisible(false);
    }
    yes_ = promptButton("button_bg_red.png", "YES", "yesButton");
    no_ = promptButton("button_bg_blue.png", "NO", "noButton");
    if (yes_ == nullptr || no_ == nullptr || getBackground() == nullptr) {
        return false;
    }
    yes_->setAnchorPoint({0, 0.5f});
    no_->setAnchorPoint({1, 0.5f});
    yes_->addClickEventListener([this](engine::Widget*) { yesButtonDidTap(); });
    no_->addClickEventListener([this](engine::Widget*) { noButtonDidTap(); });
    getBackground()->addChild(yes_);
    getBackground()->addChild(no_);
    // Sets the size it already has, because the buttons can be placed only now that both exist.
    setContentSize(getContentSize());
    return true;
}

void BackWindow::setContentSize(const engine::Size& size) {
    Window::setContentSize(size);
    // A size set before init has made both buttons reaches the base window alone.
    if (yes_ == nullptr || no_ == nullptr) {
        return;
    }
    const engine::Size panel = getBackground()->getContentSize();
    // YES is anchored at its left edge and NO at its right, so both keep a margin of 28. On a 300
    // × 200 panel YES covers x 28 to 142, NO covers 158 to 272, and both are centred at y 70.
    yes_->setPosition(28, panel.height * 0.5f - 30);
    no_->setPosition(panel.width - 28, yes_->getPositionY());
}

void BackWindow::yesButtonDidTap() {
    engine::RefPtr<BackWindow> hold(this); // the handler dismisses this prompt
    if (resolve_) {
        resolve_();
    }
    // The flag is read after the handler has run, which is why the prompt must be kept alive until
    // here.
    FruitReport* report = FruitReport::getReport();
    (quit_ ? report->quitYesClick : report->backhomeYesClick).report("");
}

void BackWindow::noButtonDidTap() {
    engine::RefPtr<BackWindow> hold(this);
    if (reject_) {
        reject_();
    }
    FruitReport* report = FruitReport::getReport();
    (quit_ ? report->quitNoClick : report->backhomeNoClick).report("");
}
