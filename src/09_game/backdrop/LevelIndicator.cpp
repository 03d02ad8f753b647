/*
 * Draws the level bar as three stacked children, with the background lowest, the bar above it and
 * the caption on top. init() creates them from the starting values but gives them no size or
 * place; that happens in setContentSize(), so a size has to be set after init() succeeds. The
 * update methods write straight to the children and leave the layout alone, and they too need a
 * successful init() first.
 */
#include "game/backdrop/LevelIndicator.h"

#include "kit/Style.h"

#include <engine/base/Ref.h>
#include <engine/graphics/Label.h>
#include <engine/graphics/Sprite.h>
#include <engine/ui/LoadingBar.h>
#include <string>

namespace {
std::string captionFor(int level) {
    std::string text = "LEVEL "; // appended: GCC's string-overlap warning misfires on a sum
    text += std::to_string(level);
    return text;
}
} // namespace

LevelIndicator* LevelIndicator::create(int level, int percent) {
    return engine::createObject<LevelIndicator>(level, percent);
}

bool LevelIndicator::init(int level, int percent) {
    if (!Node::init()) {
        return false;
    }
    level_ = level;
    progress_ = percent;
    background_ = engine::Sprite::createFromFile(kBackgroundImage);
    bar_ = engine::LoadingBar::create(kBarImage, 0);
    caption_ = engine::Label::createWithTtf(captionFor(level), kp::style::kRoundedFont, kCaptionSize);
    // All three are checked before the first addChild(), so a failed init() leaves this node with
    // no half-built set of children.
    if (background_ == nullptr || bar_ == nullptr || caption_ == nullptr) {
        return false;
    }
    background_->setAnchorPoint({0.5f, 0.5f});
    bar_->setAnchorPoint({0.5f, 0.5f});
    bar_->setDirection(engine::LoadingBar::Direction::Left);
    bar_->setContentAdaptation(false);
    bar_->setPercent(static_cast<float>(percent));
    caption_->setAnchorPoint({0.5f, 0.5f});
    addChild(background_);
    addChild(bar_);
    addChild(caption_);
    return true;
}

void LevelIndicator::updateProgress(int percent) {
    progress_ = percent;
    bar_->setPercent(static_cast<float>(percent));
}

void LevelIndicator::updateLevel(int level) {
    level_ = level;
    caption_->setString(captionFor(level));
}

void LevelIndicator::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (background_ == nullptr) {
        return; // before init
    }
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    background_->setContentSize(size);
    background_->setPosition(centre);
    // The bar is inset by one unit on each side: at 128 × 20 it becomes 126 × 18, centred at (64,
    // 10), so a rim of the background shows round it.
    bar_->setContentSize({size.width - 2, size.height - 2});
    bar_->setPosition(centre);
    caption_->setPosition(centre);
}
