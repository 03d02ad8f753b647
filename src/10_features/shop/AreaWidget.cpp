/*
 * Draws one region row, a text box image with the region's name over it, and keeps the region so
 * that a tap handler can read it back.
 */
#include "features/shop/AreaWidget.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "features/shop/RegionStyle.h"
#include "kit/Style.h"

AreaWidget* AreaWidget::create(const Area& area) {
    return engine::createObject<AreaWidget>(area);
}

bool AreaWidget::init(const Area& area) {
    if (!engine::Widget::init()) {
        return false;
    }
    area_ = area;
    setName(kName);
    setTouchEnabled(false); // until the shop lists it
    setContentSize(kSize);
    engine::Sprite* box = engine::Sprite::createFromFile("window_text_bg.png");
    label_ = shop::createRegionLabel(area.name);
    if (box == nullptr || label_ == nullptr) {
        return false;
    }
    box->setAnchorPoint({0.5f, 0.5f});
    box->setContentSize(kSize);
    // The middle of the 190 × 36 row, as the box is anchored at its centre. It is added before the
    // label, so the text lies on top.
    box->setPosition(95, 18);
    addChild(box);
    label_->setPosition(12, 18);
    addChild(label_);
    return true;
}
