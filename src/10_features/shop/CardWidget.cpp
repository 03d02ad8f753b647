/*
 * Builds a gift card as nested sprites: the face holds the price, plate and picture, and the plate
 * holds the diamond icon and cost. Each child is placed from its parent's size, so a parent must
 * be sized first. The picture sprite starts empty and is asked for when the card enters the stage.
 */
#include "features/shop/CardWidget.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/RemotePicture.h"
#include "kit/Style.h"
#include "scene/NodeAvailable.h"

CardWidget* CardWidget::create(const Card& card) {
    return engine::createObject<CardWidget>(card);
}

bool CardWidget::init(const Card& card) {
    if (!engine::Widget::init()) {
        return false;
    }
    card_ = card;
    colours_ = shop::cardColours(card.name);
    setName(kName);
    setTouchEnabled(true);
    setContentSize(kSize);

    face_ = engine::Sprite::createFromFile(shop::faceImage(colours_));
    plate_ = engine::Sprite::createFromFile(shop::plateImage(colours_));
    icon_ = engine::Sprite::createFromFile("diamond.png");
    price_ = engine::Label::createWithSystemFont(shop::priceLine(card), kp::style::kSystemFont, 16);
    cost_ = engine::Label::createWithTtf(shop::costLabel(card.diamond), kp::style::kRoundedFont, 17);
    picture_ = engine::Sprite::create();
    // All six pieces are tested before the first is attached, so the layout below needs no null
    // checks.
    if (face_ == nullptr || plate_ == nullptr || icon_ == nullptr || price_ == nullptr || cost_ == nullptr ||
        picture_ == nullptr) {
        return false;
    }
    face_->setAnchorPoint({0.5f, 0});
    face_->setContentSize({155, 168});
    face_->setPosition(kSize.width / 2, 0);
    addChild(face_);
    const engine::Size face = face_->getContentSize();

    price_->setAnchorPoint({0, 0.5f});
    price_->setPosition(15, face.height / 2 + 5);
    face_->addChild(price_);

    plate_->setAnchorPoint({0, 0});
    plate_->setContentSize({114, 42});
    plate_->setPosition(23, 17);
    face_->addChild(plate_);
    const engine::Size plate = plate_->getContentSize();

    icon_->setAnchorPoint({0, 0.5f});
    icon_->setContentSize({22, 22});
    const float iconWidth = icon_->getContentSize().width;
    // Centres icon, gap of 7 and cost as one group. With a cost 35 wide the group is 22 + 7 + 35 =
    // 64, so the icon starts at (114 - 64) / 2 = 25 and the cost at 54.
    icon_->setPosition((plate.width - (iconWidth + 7 + cost_->getContentSize().width)) / 2, plate.height / 2);
    plate_->addChild(icon_);
    cost_->setAnchorPoint({0, 0.5f});
    cost_->setPosition(icon_->getPositionX() + iconWidth + 7, icon_->getPositionY());
    plate_->addChild(cost_);

    picture_->setAnchorPoint({0.5f, 0.5f});
    // The centre is 10 below the face's top edge, so the picture stands out above the face.
    picture_->setPosition(face.width / 2, face.height - 10);
    face_->addChild(picture_);
    return true;
}

void CardWidget::onEnter() {
    // The base call comes first so that the card is on stage before the picture is requested.
    OnStage::onEnter();
    kp::RemotePicture::show(this, picture_, card_.imgUrl, kPictureSize);
}
