// One image cut from a texture: its rectangle in the texture (pixels, origin at the top-left),
// whether it is stored turned 90° clockwise, and the trim offset and untrimmed size that place it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // `rect` is the frame's size as displayed at (x, y); when rotated, the stored pixels occupy
    // rect.height wide × rect.width high there. Null when the rectangle does not lie in the texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Trimmed rectangle's centre minus the original image's centre, in pixels, y up.
    Vec2 getOffset() const { return offset_; }
    // The untrimmed size: a sprite showing this frame has this content size.
    Size getOriginalSize() const { return originalSize_; }
    // Where the trimmed image lies inside the untrimmed box, in node space (origin bottom-left).
    Rect trimmedRectInNode() const;
    // Texture coordinates (0..1, v down) of the displayed image's corners, in the order
    // bottom-left, bottom-right, top-left, top-right, with the rotation already undone.
    void cornerTexCoords(Vec2 out[4]) const;
    // Texture coordinates of a point of the displayed image, in pixels from its top-left corner.
    Vec2 texCoordAt(Vec2 displayPixel) const;

    bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
