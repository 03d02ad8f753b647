/*
 * Shows a row of round dots, one per page, with the selected one in its own colour. The setters
 * store their value and call relayout, which works out the node's size and each dot's scale, place
 * and tint afresh.
 */
#include "engine/ui/PageIndicator.h"

#include "engine/graphics/Sprite.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace engine {
namespace {

// Side of the square dot texture, which relayout also takes as the dot's size at scale 1.
constexpr int kDotPixels = 20;

// A soft white disc, made once; dots tint it with their colour.
Texture* dotTexture() {
    static RefPtr<Texture> texture = [] {
        std::vector<uint8_t> rgba(kDotPixels * kDotPixels * 4);
        const float r = kDotPixels / 2.0f;
        for (int y = 0; y < kDotPixels; ++y) {
            for (int x = 0; x < kDotPixels; ++x) {
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // Alpha fades over the last pixel before the radius of 10: a distance of 9.4 gives
                // 0.6, stored as 153.
                float a = std::clamp(r - d, 0.0f, 1.0f);
                uint8_t* p = &rgba[static_cast<std::size_t>(y * kDotPixels + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
        }
        return RefPtr<Texture>(Texture::createWithPixels(kDotPixels, kDotPixels, std::move(rgba)));
    }();
    return texture.get();
}

} // namespace

PageIndicator* PageIndicator::create() {
    return createObject<PageIndicator>();
}

bool PageIndicator::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void PageIndicator::setPageCount(std::size_t count) {
    while (dots_.size() > count) {
        dots_.back()->removeFromParent();
        dots_.pop_back();
    }
    while (dots_.size() < count) {
        Sprite* dot = Sprite::createFromTexture(dotTexture());
        addChild(dot);
        dots_.push_back(dot);
    }
    // Keeps the selection on an existing dot: index 4 becomes 2 when the count drops to 3.
    if (selected_ >= count) {
        selected_ = count > 0 ? count - 1 : 0;
    }
    relayout();
}

void PageIndicator::setSelectedIndex(std::size_t index) {
    selected_ = index;
    relayout();
}

void PageIndicator::setDotScale(float scale) {
    scale_ = scale;
    relayout();
}

void PageIndicator::setDotColor(const Color3B& color) {
    dotColor_ = color;
    relayout();
}

void PageIndicator::setSelectedDotColor(const Color3B& color) {
    selectedColor_ = color;
    relayout();
}

void PageIndicator::setSpacing(float spacing) {
    spacing_ = spacing;
    relayout();
}

void PageIndicator::relayout() {
    const float dot = kDotPixels * scale_;
    // The empty case is separate because size() - 1 would wrap around. Three dots at scale 0.5
    // with spacing 6 are 3 * 10 + 2 * 6 = 42 wide, with centres at 5, 21 and 37.
    const float width = dots_.empty() ? 0 : dot * dots_.size() + spacing_ * (dots_.size() - 1);
    setContentSize({width, dot});
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        Sprite* s = dots_[i];
        s->setScale(scale_);
        s->setPosition(dot / 2 + (dot + spacing_) * i, dot / 2);
        s->setColor(i == selected_ ? selectedColor_ : dotColor_);
    }
}

} // namespace engine
