/*
 * Describes a rectangle of a texture as a picture to draw, including pictures that were trimmed or
 * turned when they were packed. init checks the rectangle against the texture and stores it. The
 * other methods derive node positions and texture coordinates from those fields and rely on init
 * having accepted a texture.
 */
#include "engine/assets/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createObject<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    Size size = texture->contentSize();
    return create(texture, Rect({0, 0}, size), false, {}, size);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (texture == nullptr || rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 ||
        rect.origin.y < 0) {
        return false;
    }
    // rect keeps the upright size, and a turned frame swaps its sides in the texture: 30 x 50
    // takes up 50 x 30 there. Touching the right or lower edge exactly is allowed.
    float storedW = rotated ? rect.size.height : rect.size.width;
    float storedH = rotated ? rect.size.width : rect.size.height;
    if (rect.origin.x + storedW > texture->pixelsWide() || rect.origin.y + storedH > texture->pixelsHigh()) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A frame without a recorded original size was not trimmed.
    originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

// The offset runs from the centre of the untrimmed picture to the centre of the trimmed one.
// Original 100 x 80, offset (5, -3) and rect 60 x 40 give x = 50 + 5 - 30 = 25 and y = 40 - 3 - 20
// = 17.
Rect SpriteFrame::trimmedRectInNode() const {
    float x = originalSize_.width / 2 + offset_.x - rect_.size.width / 2;
    float y = originalSize_.height / 2 + offset_.y - rect_.size.height / 2;
    return {x, y, rect_.size.width, rect_.size.height};
}

// Corners come out as displayed bottom-left, bottom-right, top-left, top-right, with texture y
// growing downwards.
void SpriteFrame::cornerTexCoords(Vec2 out[4]) const {
    const float tw = static_cast<float>(texture_->pixelsWide());
    const float th = static_cast<float>(texture_->pixelsHigh());
    const float x = rect_.origin.x, y = rect_.origin.y, w = rect_.size.width, h = rect_.size.height;
    auto uv = [&](float px, float py) { return Vec2(px / tw, py / th); };
    if (!rotated_) {
        out[0] = uv(x, y + h);
        out[1] = uv(x + w, y + h);
        out[2] = uv(x, y);
        out[3] = uv(x + w, y);
    } else {
        // Stored turned clockwise: the displayed top-left sits at the stored top-right, and so on.
        out[0] = uv(x, y);
        out[1] = uv(x, y + w);
        out[2] = uv(x + h, y);
        out[3] = uv(x + h, y + w);
    }
}

// p is measured from the displayed top-left corner, y down. With origin (10, 20), size 30 x 50 and
// p = (5, 8), an upright frame reads pixel (15, 28), a turned one (10 + 50 - 8, 20 + 5) = (52,
// 25).
Vec2 SpriteFrame::texCoordAt(Vec2 p) const {
    const float tw = static_cast<float>(texture_->pixelsWide());
    const float th = static_cast<float>(texture_->pixelsHigh());
    if (!rotated_) {
        return {(rect_.origin.x + p.x) / tw, (rect_.origin.y + p.y) / th};
    }
    return {(rect_.origin.x + rect_.size.height - p.y) / tw, (rect_.origin.y + p.x) / th};
}

} // namespace engine
