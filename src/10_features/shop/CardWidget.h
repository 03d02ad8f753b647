// One gift card in the shop's grid (157 × 196, touchable): the face in the card's colour set, the price
// line, the cost in thousands of diamonds on its plate, and the card's picture from the image cache,
// sized 109 × 79 when it arrives (none when it cannot be fetched).
#pragma once

#include "engine/ui/Widget.h"
#include "features/shop/ShopRules.h"
#include "model/Card.h"
#include "scene/OnStage.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class CardWidget : public OnStage<engine::Widget> {
  public:
    static constexpr engine::Size kSize{157, 196};
    static constexpr engine::Size kPictureSize{109, 79};
    static constexpr const char* kName = "cardWidget";

    static CardWidget* create(const Card& card);
    using engine::Widget::init;
    bool init(const Card& card);

    Card getCard() const { return card_; }
    shop::CardColours getColours() const { return colours_; }
    engine::Sprite* getFace() const { return face_; }
    engine::Sprite* getPlate() const { return plate_; }
    engine::Sprite* getDiamondIcon() const { return icon_; }
    engine::Label* getPriceLabel() const { return price_; }
    engine::Label* getCostLabel() const { return cost_; }
    engine::Sprite* getPicture() const { return picture_; }

    // Asks for the picture (on stage, so that its answer finds the card).
    void onEnter() override;

  private:
    Card card_;
    shop::CardColours colours_ = shop::CardColours::Blue;
    engine::Sprite* face_ = nullptr;  // a child of this widget
    engine::Sprite* plate_ = nullptr; // children of the face
    engine::Label* price_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* icon_ = nullptr; // children of the plate
    engine::Label* cost_ = nullptr;
};
