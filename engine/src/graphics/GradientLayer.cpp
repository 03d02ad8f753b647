/*
 * Colours the four corners of a ColorLayer so that the fill runs from one colour to another along
 * a direction. The base class draws the box, and the GPU blends between the corners.
 */
#include "engine/graphics/GradientLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    return createObject<GradientLayer>(start, end, direction);
}

bool GradientLayer::init(const Color4B& start, const Color4B& end, const Vec2& direction) {
    // White at full opacity leaves the gradient colours unchanged until a tint is set. The size
    // starts at zero, and the base class draws nothing until it is set.
    if (!ColorLayer::init(Color4B(255, 255, 255, 255), 0, 0)) {
        return false;
    }
    start_ = start;
    end_ = end;
    setVector(direction);
    return true;
}

void GradientLayer::setVector(const Vec2& direction) {
    // A zero vector is ignored, because cornerColors() divides by the length.
    if (direction.x != 0 || direction.y != 0) {
        direction_ = direction;
    }
}

void GradientLayer::cornerColors(Color4B out[4]) const {
    const Size& s = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    const Vec2 centre{s.width / 2, s.height / 2};
    const float len = direction_.length();
    const Vec2 dir = direction_ / len;
    // Each corner's place along the direction, 0 at the first corner reached, 1 at the last.
    float along[4];
    for (int i = 0; i < 4; ++i) {
        // On a 100 by 100 box, direction (1, 0) gives -50, 50, 50, -50, so the left corners take
        // the start colour and the right ones the end colour. With (1, 1) the two off-diagonal
        // corners get the even mix.
        along[i] = (corners[i] - centre).dot(dir);
    }
    const float lo = *std::min_element(along, along + 4);
    const float hi = *std::max_element(along, along + 4);
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    auto lerp = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * t));
    };
    for (int i = 0; i < 4; ++i) {
        // A box without extent along the direction takes the start colour instead of dividing by
        // zero.
        float t = hi > lo ? (along[i] - lo) / (hi - lo) : 0;
        out[i] = Color4B(static_cast<uint8_t>(lerp(start_.r, end_.r, t) * tint.r / 255),
                         static_cast<uint8_t>(lerp(start_.g, end_.g, t) * tint.g / 255),
                         static_cast<uint8_t>(lerp(start_.b, end_.b, t) * tint.b / 255),
                         static_cast<uint8_t>(std::lround(lerp(start_.a, end_.a, t) * opacity)));
    }
}

} // namespace engine
