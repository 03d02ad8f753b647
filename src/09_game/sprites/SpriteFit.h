// The fitting rule of the game's fruit and weapon sprites: a box given as content size becomes the
// largest uniform scale that keeps the image inside it, aspect kept; the content size stays the image's.
#pragma once

#include <algorithm>
#include <engine/graphics/Sprite.h>

inline void fitSpriteInto(engine::Sprite& sprite, const engine::Size& image, const engine::Size& box) {
    if (image.width <= 0 || image.height <= 0) {
        return; // no image size to fit by
    }
    sprite.setScale(std::min(box.width / image.width, box.height / image.height));
}
