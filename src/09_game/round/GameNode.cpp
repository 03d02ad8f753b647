// GameNode's composition: its children, their placement for the visible area, the contact handlers
// and its registration while on stage.
#include "game/round/GameNode.h"

#include "game/round/GameHost.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/BackHomeButton.h"
#include "model/Store.h"
#include "scene/NodeAvailable.h"

#include <algorithm>
#include <engine/core/Director.h>
#include <engine/graphics/Sprite.h>
#include <engine/physics/PhysicsContact.h>
#include <engine/ui/Button.h>

namespace {

engine::Sprite* hiddenSprite(const char* file) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(file);
    if (sprite != nullptr) {
        sprite->setVisible(false);
    }
    return sprite;
}

engine::Sprite* wordSprite(const char* file) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(file);
    if (sprite != nullptr) {
        sprite->setScale(0);
        sprite->setOpacity(0);
    }
    return sprite;
}

} // namespace

GameNode* GameNode::create() {
    return engine::createObject<GameNode>();
}

bool GameNode::init() {
    if (!Node::init()) {
        return false;
    }
    splashLayer_ = engine::Node::create();
    dish_ = DishNode::create();
    returnButton_ = kp::BackHomeButton::create();
    fruitBoard_ = engine::Node::create();
    castArea_ = engine::Button::create();
    tripleButton_ = engine::Button::create(kTripleImage);
    missBanner_ = hiddenSprite("main_miss.png");
    missOverlay_ = hiddenSprite("main_miss_fg.png");
    greatSprite_ = wordSprite("great.png");
    amazingSprite_ = wordSprite("amazing.png");
    unbelievableSprite_ = wordSprite("unbelievable.png");
    if (splashLayer_ == nullptr || dish_ == nullptr || returnButton_ == nullptr || fruitBoard_ == nullptr ||
        castArea_ == nullptr || tripleButton_ == nullptr || missBanner_ == nullptr ||
        missOverlay_ == nullptr || greatSprite_ == nullptr || amazingSprite_ == nullptr ||
        unbelievableSprite_ == nullptr) {
        return false;
    }

    splashLayer_->setAnchorPoint({0.5f, 0.5f});
    addChild(splashLayer_);

    dish_->setAnchorPoint({0, 0});
    dish_->setContentSize({100, 24});
    addChild(dish_);

    returnButton_->setName(kReturnButtonName);
    returnButton_->setAnchorPoint({0, 0.5f});
    returnButton_->setVisible(false);
    returnButton_->addClickEventListener([this](engine::Widget*) { backButtonDidTap(); });
    addChild(returnButton_);

    fruitBoard_->setAnchorPoint({0.5f, 0.5f});
    addChild(fruitBoard_);

    mainWeapon_ = createWeapon(0);
    if (mainWeapon_ == nullptr) {
        return false;
    }
    addChild(mainWeapon_, 50);

    castArea_->setName(kCastAreaName);
    castArea_->setContentAdaptation(false);
    castArea_->setAnchorPoint({0.5f, 0.5f});
    castArea_->setVisible(false);
    castArea_->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
        // The triple button lies over the area: while it is inert (three weapons out, its video under
        // way, a throw in flight) it takes no touch, and a tap meant for it must not throw.
        if (type == engine::Widget::TouchEventType::Began &&
            !(tripleButton_->isVisible() && tripleButton_->hitTest(castArea_->getTouchBeganPosition()))) {
            castButtonDidTap();
        }
    });
    addChild(castArea_);

    tripleButton_->setName(kTripleButtonName);
    tripleButton_->setAnchorPoint({0.5f, 0.5f});
    tripleButton_->setUnifiedSizeEnabled(true);
    tripleButton_->setContentSize({62, 60});
    tripleButton_->setVisible(false);
    tripleButton_->addClickEventListener([this](engine::Widget*) { tripleButtonDidTap(); });
    addChild(tripleButton_);

    missBanner_->setAnchorPoint({0.5f, 1});
    missBanner_->setContentSize({86, 24});
    addChild(missBanner_);
    addChild(missOverlay_);
    addChild(greatSprite_);
    addChild(amazingSprite_);
    addChild(unbelievableSprite_);

    contacts_ = engine::PhysicsContactListener::create();
    contacts_->onContactBegin = [this](engine::PhysicsContact& c) { return onContactBegin(c); };
    contacts_->onContactPreSolve = [this](engine::PhysicsContact& c) { return onContactPreSolve(c); };
    contacts_->onContactSeparate = [this](engine::PhysicsContact& c) { return onContactSeparate(c); };
    addComponent(contacts_);

    preloadSplashAnimation();
    return true;
}

void GameNode::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (fruitBoard_ == nullptr) {
        return; // before init
    }
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const float w = size.width;
    const float h = size.height;
    const float m = std::min(w, h);

    splashLayer_->setContentSize(size);
    splashLayer_->setPosition(w / 2, h / 2);
    dish_->setPosition(21, 100);
    returnButton_->setPosition(0, h - 37);
    fruitBoard_->setContentSize({m, m});
    fruitBoard_->setPosition(w / 2, h - 74 - m / 2);
    const float boardY = fruitBoard_->getPositionY();

    castArea_->setContentSize({visible.width, visible.height / 2});
    castArea_->setPosition(w / 2, castArea_->getContentSize().height / 2);
    tripleButton_->setPosition(w - tripleButton_->getContentSize().width / 2 - 24, 144);
    missBanner_->setPosition(w / 2, h - 43);
    missOverlay_->setContentSize(visible);
    missOverlay_->setPosition(visible.width / 2, visible.height / 2);
    for (engine::Sprite* word : {greatSprite_, amazingSprite_, unbelievableSprite_}) {
        word->setPosition(visible.width / 2, boardY);
    }

    // The weapon stands under the board's centre, in this node's space: the node itself sits at the
    // visible origin, so the origin is not added again. In a game it waits 90 below the board, but
    // never lower than where it rests: on a short screen (16:9) that spot would lie under the bottom
    // bar, while the rest spot stays above it (the bar is 0.16 of the width high, at most 60).
    restPosition_ = {w / 2, 230};
    const float weaponHeight = mainWeapon_->getContentSize().height;
    playPosition_ = {w / 2, std::max(boardY - m / 2 - 90 - weaponHeight / 2, restPosition_.y)};
    mainWeapon_->setPosition(restPosition_);
}

GameBgNode* GameNode::getGameBgNode() const {
    return host_ != nullptr ? host_->getGameBgNode() : nullptr;
}
