// The side plate beside the board: the plate image as first child, then one slice for every fruit cut
// in the current level, piled up from the plate's top edge.
#pragma once

#include "model/FruitModel.h"

#include <engine/core/Node.h>
#include <engine/graphics/Sprite.h>

class FruitSprite;

class DishNode : public engine::Node {
  public:
    static constexpr const char* kPlateImage = "main_dish.png";
    static constexpr float kSliceWidth = 40;
    static constexpr float kSliceHeight = 15;

    // Null when the plate image is missing.
    static DishNode* create();
    bool init() override;

    // Stretches the plate over (w, h) and centres it.
    void setContentSize(const engine::Size& size) override;

    // Puts a slice of `kind` on top of the pile, a few units left or right of the middle. Null when
    // the slice image is missing.
    FruitSprite* addSlice(FruitModel kind);
    // Where the next cut half should land, in this node's space: the top of the pile.
    engine::Vec2 getLatestSlicePosition() const;
    // Removes every slice and keeps the plate.
    void removeAllSlices();

    engine::Sprite* getPlate() const { return plate_; }

  private:
    float plateTop() const;

    engine::Sprite* plate_ = nullptr; // the first child
};
