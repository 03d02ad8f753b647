/*
 * Shows progress by drawing part of one image, cut rather than squeezed. loadTexture provides the
 * frame and setPercent the share, and draw builds a quad from both each time it runs, so
 * setPercent has no geometry to update. With content adaptation on, loading an image also gives
 * the bar that image's size.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/assets/TextureCache.h"
#include "engine/graphics/ContentScale.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create() {
    return createObject<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    return createObject<LoadingBar>(file, percent);
}

bool LoadingBar::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    // A bar shows progress; it does not take touches from what lies beneath it.
    setTouchEnabled(false);
    return true;
}

bool LoadingBar::init(const std::string& file, float percent) {
    if (!LoadingBar::init() || !loadTexture(file)) {
        return false;
    }
    setPercent(percent);
    return true;
}

bool LoadingBar::loadTexture(const std::string& file) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(TextureCache::shared().addImage(file));
    if (frame == nullptr) {
        return false;
    }
    // Assigned after the null check, so a failed load keeps the previous image and size.
    frame_ = frame;
    if (adaptToContent_) {
        setContentSizeDirect(pixelsToPoints(frame->getOriginalSize()));
        onSizeChanged();
    }
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN is caught first because clamp would let it through.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::setContentAdaptation(bool on) {
    adaptToContent_ = on;
    if (on && frame_) {
        setContentSizeDirect(pixelsToPoints(frame_->getOriginalSize()));
        onSizeChanged();
    }
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (!frame_ || percent_ <= 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    const float part = percent_ / 100;
    const Size image = frame_->getRect().size;
    // The shown part, in node space and in image pixels (from the image's top-left corner).
    float x0 = 0, x1 = size.width * part, ix0 = 0, ix1 = image.width * part;
    // At 25 percent, with a bar 200 wide and an image 80 pixels wide, the default case shows x 0
    // to 50 from pixels 0 to 20, while Right shows x 150 to 200 from pixels 60 to 80.
    if (direction_ == Direction::Right) {
        x0 = size.width * (1 - part);
        x1 = size.width;
        ix0 = image.width * (1 - part);
        ix1 = image.width;
    }
    const Vec2 corners[4] = {{x0, 0}, {x1, 0}, {x1, size.height}, {x0, size.height}};
    // Pixel y runs down while node y runs up, so the corners at node y 0 take the image's bottom
    // edge.
    const Vec2 pixels[4] = {{ix0, image.height}, {ix1, image.height}, {ix1, 0}, {ix0, 0}};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    auto& cmd = std::get<TrianglesCommand>(command_);
    cmd.texture = frame_->getTexture();
    cmd.vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        cmd.vertices[i] = {nodeToWorld.apply(corners[i]), frame_->texCoordAt(pixels[i]), color};
    }
    cmd.indices.assign({0, 1, 2, 0, 2, 3});
    cmd.blend = BlendFunc::alphaBlend();
    cmd.globalZ = getGlobalZOrder();
    renderer.submit(command_);
}

} // namespace engine
