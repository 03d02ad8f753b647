// A fruit on the dish, one of its cut halves, or the thin slice that lands on the side plate. Images
// come from the sprite-frame cache ("f<kind>.png", "_l", "_r", "_s"). Setting a content size fits the
// image inside that box by a uniform scale instead of stretching it.
#pragma once

#include "model/FruitLayoutModel.h"
#include "model/FruitModel.h"

#include <engine/core/Repeat.h>
#include <engine/graphics/Sprite.h>
#include <string>

class FruitSprite : public engine::Sprite {
  public:
    static constexpr float kFitSide = 50;       // a fruit on the board fits 50 × 50
    static constexpr float kBreathReach = 1.3f; // the breathing drift goes out to 1.3 × the radius

    // Null when the image or frame is missing.
    static FruitSprite* create(const std::string& file);
    static FruitSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static FruitSprite* createFruit(FruitModel kind);
    static FruitSprite* createLhsFruit(FruitModel kind);
    static FruitSprite* createRhsFruit(FruitModel kind);
    static FruitSprite* createSliceFruit(FruitModel kind);

    // A whole fruit fitted into 50 × 50, centred on its place on a square board node of side 2·half,
    // drifting out and back while it spins.
    static FruitSprite* createFruitAndLayoutWithContentSize(const FruitLayoutModel& model, float half);
    // The same breathing, starting from `position`, for something that should move with the fruit.
    static engine::RepeatForever* scaleAnimationWithModel(const FruitLayoutModel& model,
                                                          engine::Vec2 position, float half);
    // Where a model sits on a board node of side 2·half, at `reach` times its radius.
    static engine::Vec2 boardPosition(const FruitLayoutModel& model, float half, float reach = 1.0f);

    static std::string fruitFrameName(FruitModel kind);
    static std::string lhsFrameName(FruitModel kind);
    static std::string rhsFrameName(FruitModel kind);
    static std::string sliceFrameName(FruitModel kind);

    FruitModel getModel() const { return model_; }
    // The scale becomes min(w ÷ image width, h ÷ image height); the content size stays the image's.
    void setContentSize(const engine::Size& box) override;
    void setMaxContentSize(const engine::Size& box);
    const engine::Size& getMaxContentSize() const { return maxContentSize_; }
    // The content size right after the image was set.
    const engine::Size& getTextureSize() const { return textureSize_; }

  private:
    static FruitSprite* createFromFrameName(const std::string& name, FruitModel kind);

    FruitModel model_ = 0;
    engine::Size textureSize_;
    engine::Size maxContentSize_;
};
