// A throwable weapon: frame "<index>.png" of the weapon atlas, fitted into a box by scale like the
// fruit. Also shown in the armory, which lays long narrow blades on their side.
#pragma once

#include <engine/graphics/Sprite.h>
#include <string>

class WeaponSprite : public engine::Sprite {
  public:
    static constexpr double kRotatedRatio = 2.4; // height ÷ width above which a blade lies on its side

    // Null when the frame is missing.
    static WeaponSprite* create(int index);
    static std::string frameName(int index);

    // Shows weapon `index` instead. The recorded texture size stays that of the first image, so the
    // fit keeps the first image's scale. False, changing nothing, when the frame is missing.
    bool changeWeaponBy(int index);
    int getIndex() const { return index_; }

    // The scale becomes min(w ÷ texture width, h ÷ texture height); the content size stays the image's.
    void setContentSize(const engine::Size& box) override;
    void setMaxContentSize(const engine::Size& box);
    const engine::Size& getMaxContentSize() const { return maxContentSize_; }
    const engine::Size& getTextureSize() const { return textureSize_; }
    bool showRotated() const;

  private:
    int index_ = -1;
    engine::Size textureSize_;
    engine::Size maxContentSize_;
};
