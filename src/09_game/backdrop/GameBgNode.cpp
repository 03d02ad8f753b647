/*
 * Stacks the game's backdrop from back to front: a full-screen image, a top and a bottom bar, the
 * currency display and the level indicator. init creates and adds the parts but does not place
 * them; that happens in setContentSize, which therefore has to be called after init. Image widths
 * come from the Director's visible size, while the top and right edges follow the size passed in.
 */
#include "game/backdrop/GameBgNode.h"

#include "game/backdrop/LevelIndicator.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "model/Player.h"

#include <engine/core/Director.h>
#include <engine/graphics/Sprite.h>

namespace {

// A bar across the whole visible width, as tall as its image's aspect makes it.
void fitBar(engine::Sprite* bar, float width) {
    const engine::Size image = bar->getImageSize();
    // A 1500 × 200 image on a width of 375 gives a height of 50. An image width of 0 gives height
    // 0 instead of a division by zero.
    const float height = image.width > 0 ? width * image.height / image.width : 0;
    bar->setContentSize({width, height});
}

} // namespace

GameBgNode* GameBgNode::create() {
    return engine::createObject<GameBgNode>();
}

bool GameBgNode::init() {
    if (!Node::init()) {
        return false;
    }
    background_ = engine::Sprite::createFromFile("main_bg.png");
    top_ = engine::Sprite::createFromFile("main_top.png");
    bottom_ = engine::Sprite::createFromFile("main_bottom.png");
    currency_ = kp::CurrencyPair::create();
    levelIndicator_ = LevelIndicator::create(Player::getPlayer()->level, 100);
    if (background_ == nullptr || top_ == nullptr || bottom_ == nullptr || currency_ == nullptr ||
        levelIndicator_ == nullptr) {
        return false;
    }
    background_->setAnchorPoint({0, 0});
    addChild(background_);
    top_->setAnchorPoint({0, 1});
    // Not drawn, but still sized and placed, because the level indicator's position is computed
    // from this bar's height.
    top_->setVisible(false);
    addChild(top_);
    bottom_->setAnchorPoint({0, 0});
    addChild(bottom_);
    addChild(currency_);
    levelIndicator_->setName("levelIndicator");
    levelIndicator_->setAnchorPoint({0.5f, 1});
    levelIndicator_->setContentSize(kIndicatorSize);
    addChild(levelIndicator_);
    return true;
}

void GameBgNode::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (background_ == nullptr) {
        return; // before init
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float w = size.width;
    const float h = size.height;
    background_->setContentSize(visible);
    background_->setPosition(0, 0);
    fitBar(top_, visible.width);
    top_->setPosition(0, h);
    fitBar(bottom_, visible.width);
    bottom_->setPosition(0, 0);
    kp::CurrencyPair::place(currency_, {w, h});
    // Centres the indicator on the top bar, so fitBar must have sized top_ first. The indicator is
    // anchored at its top edge, hence the added half height: with h = 667, a bar of 50 and an
    // indicator of 30, the top edge is at 657 and the centre at 642, the middle of the bar.
    levelIndicator_->setPosition(w / 2, h - top_->getContentSize().height / 2 +
                                            levelIndicator_->getContentSize().height / 2);
}
