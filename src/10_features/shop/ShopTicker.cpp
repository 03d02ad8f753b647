/*
 * Builds the ticker bar and keeps its scroll going: init lays out the icon, the button and the
 * clip with its label, addTexts fills the list, and each pass of startRoll starts the next one
 * from its own action callbacks. Called on an empty list, startRoll sets up no chain and nothing
 * here tries again, so texts have to be added before it.
 */
#include "features/shop/ShopTicker.h"

#include "engine/core/CallFunc.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Scissor.h"
#include "kit/Style.h"

#include <cstdlib>

ShopTicker* ShopTicker::create() {
    return engine::createObject<ShopTicker>();
}

bool ShopTicker::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(kSize);
    engine::Sprite* bar = engine::Sprite::createFromFile("roll_bg.png");
    icon_ = engine::Sprite::createFromFile("roll_notify.png");
    moreButton_ = kp::Button::create();
    clip_ = kp::Scissor::create();
    label_ = engine::Label::createWithSystemFont("", kp::style::kSystemFont, 16);
    if (bar == nullptr || icon_ == nullptr || moreButton_ == nullptr || clip_ == nullptr ||
        label_ == nullptr) {
        return false;
    }
    bar->setAnchorPoint({0, 0});
    bar->setContentSize(kSize);
    addChild(bar);

    icon_->setAnchorPoint({0, 0.5f});
    icon_->setContentSize({19, 16});
    icon_->setPosition(20, kSize.height / 2);
    addChild(icon_);

    moreButton_->setName(kMoreButtonName);
    moreButton_->setAnchorPoint({0.5f, 0.5f});
    moreButton_->setContentSize({44, 44});
    moreButton_->setTitleText("more");
    kp::Label* title = moreButton_->getTitleLabel();
    title->setTextColor(kp::style::kWhite);
    title->setFontSize(16);
    title->setFontName(kp::style::kRoundedFont, kp::Label::LabelType::TTF);
    title->getLabelImpl()->enableUnderline(true);
    moreButton_->setPosition(kSize.width - 40, kSize.height / 2);
    // more_ is looked up at tap time, so the handler may be set after init or left unset.
    moreButton_->addClickEventListener([this](engine::Widget*) {
        if (more_) {
            more_();
        }
    });
    addChild(moreButton_);

    // Between the icon and the button: 323 - 24 - 44 - 19 - 36 = 200 wide.
    const float iconRight = icon_->getPositionX() + icon_->getContentSize().width;
    clip_->setAnchorPoint({0, 0.5f});
    clip_->setContentSize(
        {kSize.width - 24 - moreButton_->getContentSize().width - icon_->getContentSize().width - 36,
         kSize.height});
    // The clip starts at 20 + 19 + 12 = 51 and ends at 251, 10 short of the button's left edge at
    // 283 − 22 = 261.
    clip_->setPosition(iconRight + 12, kSize.height / 2);
    addChild(clip_);

    label_->setName(kLabelName);
    label_->setAnchorPoint({0, 0.5f});
    label_->setPosition(clip_->getContentSize().width, clip_->getContentSize().height / 2);
    clip_->addChild(label_);
    return true;
}

void ShopTicker::addTexts(const std::vector<std::string>& texts) {
    texts_.insert(texts_.end(), texts.begin(), texts.end());
}

void ShopTicker::startRoll() {
    if (texts_.empty()) {
        return;
    }
    // index_ keeps counting and is wrapped by the current size: with 3 texts the fourth pass shows
    // text 0 again, but once 2 more are appended it shows text 3.
    const std::size_t i = static_cast<std::size_t>(index_) % texts_.size();
    ++index_;
    const engine::Size clip = clip_->getContentSize();
    label_->setString(texts_[i]);
    label_->setPosition(clip.width, clip.height / 2);
    // Read after setString because the end point depends on this text: one 150 wide travels from
    // 200 to −150, so longer texts move faster in the same 8 seconds.
    const float width = label_->getContentSize().width;
    label_->runAction(engine::Sequence::create({
        engine::MoveTo::create(kPassSeconds, {-width, clip.height / 2}),
        engine::CallFunc::create([this] {
            const float pause = static_cast<float>(std::rand() % kPauseChoices);
            // The move by nothing serves as the delay before the next pass.
            label_->runAction(engine::Sequence::create({
                engine::MoveBy::create(pause, {0, 0}),
                engine::CallFunc::create([this] { startRoll(); }),
            }));
        }),
    }));
}
