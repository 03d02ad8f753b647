/*
 * Draws an image over a node as a three-by-three grid, so that corners keep their size while they
 * fit, and the edges and centre take up the stretch. The factories go through make, which passes
 * the frame and optional borders to initWithSpriteFrame. setInsets stores borders limited to the
 * image; draw limits a copy again to the current content size, then builds sixteen shared
 * vertices.
 */
#include "engine/graphics/NineSliceSprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/graphics/ContentScale.h"
#include "engine/render/CommandQueue.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

// A null frame is refused by initWithSpriteFrame, so a failed lookup can be passed straight in and
// comes back as nullptr. Null insets select thirds of the image.
NineSliceSprite* make(SpriteFrame* frame, const Insets* insets) {
    auto* sprite = new NineSliceSprite();
    if (sprite->initWithSpriteFrame(frame, insets)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// Borders that do not fit the length shrink in proportion.
void fitBorders(float length, float& a, float& b) {
    // Borders 20 and 40 on a length of 30 give k = 0.5 and become 10 and 20. The second test keeps
    // a zero sum out of the division.
    if (a + b > length && a + b > 0) {
        float k = length / (a + b);
        a *= k;
        b *= k;
    }
}

} // namespace

NineSliceSprite* NineSliceSprite::createFromFile(const std::string& name) {
    return make(SpriteFrame::createWithTexture(TextureCache::shared().addImage(name)), nullptr);
}

NineSliceSprite* NineSliceSprite::createFromFile(const std::string& name, const Insets& insets) {
    return make(SpriteFrame::createWithTexture(TextureCache::shared().addImage(name)), &insets);
}

NineSliceSprite* NineSliceSprite::createFromFrame(const std::string& frameName, const Insets& insets) {
    SpriteFrame* frame = SpriteFrameCache::shared().frame(frameName);
    if (frame == nullptr) {
        logWarning("nine-slice sprite: no sprite frame named " + frameName);
    }
    return make(frame, &insets);
}

NineSliceSprite* NineSliceSprite::createFromSpriteFrame(SpriteFrame* frame, const Insets& insets) {
    return make(frame, &insets);
}

bool NineSliceSprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Insets* insets) {
    if (frame == nullptr || !NineSliceSprite::init()) {
        return false;
    }
    frame_ = frame;
    // Set before setInsets, which measures the borders against the image size in points.
    imageSize_ = pixelsToPoints(frame->getRect().size);
    Size image = imageSize_;
    setInsets(insets != nullptr
                  ? *insets
                  : Insets{image.width / 3, image.width / 3, image.height / 3, image.height / 3});
    setContentSizeDirect(image);
    return true;
}

void NineSliceSprite::setInsets(const Insets& insets) {
    Size image = getImageSize();
    insets_ = {std::max(0.f, insets.left), std::max(0.f, insets.right), std::max(0.f, insets.top),
               std::max(0.f, insets.bottom)};
    fitBorders(image.width, insets_.left, insets_.right);
    fitBorders(image.height, insets_.top, insets_.bottom);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (!frame_ || size.width <= 0 || size.height <= 0) {
        return;
    }
    const Size image = getImageSize();
    float l = insets_.left, r = insets_.right, t = insets_.top, b = insets_.bottom;
    // Only local copies shrink, so the full borders return when the node grows again. With left
    // and right at 20 and a width of 30, xs is 0, 15, 15, 30 and the middle column vanishes.
    fitBorders(size.width, l, r);
    fitBorders(size.height, b, t);
    const float xs[4] = {0, l, size.width - r, size.width};
    const float ys[4] = {0, b, size.height - t, size.height}; // node space, bottom up
    // The same edges in the image's pixels (rows from the top).
    const Size pixels = frame_->getRect().size;
    const float kx = pixels.width / image.width, ky = pixels.height / image.height;
    // Uses the stored insets, not the shrunken copies, so a squeezed corner still shows its whole
    // piece of the image. At two pixels per point, a left inset of 10 cuts at pixel 20.
    const float ix[4] = {0, insets_.left * kx, pixels.width - insets_.right * kx, pixels.width};
    const float iy[4] = {pixels.height, pixels.height - insets_.bottom * ky, insets_.top * ky, 0};

    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    auto& cmd = std::get<TrianglesCommand>(command_);
    cmd.texture = frame_->getTexture();
    cmd.vertices.resize(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            cmd.vertices[j * 4 + i] = {nodeToWorld.apply({xs[i], ys[j]}), frame_->texCoordAt({ix[i], iy[j]}),
                                       color};
        }
    }
    cmd.indices.clear();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            auto v = static_cast<uint16_t>(j * 4 + i);
            // Vertices run four to a row, so v + 1 is the right neighbour and v + 4 the one above.
            // The first cell gives 0, 1, 5 and 0, 5, 4.
            cmd.indices.insert(cmd.indices.end(),
                               {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 5), v,
                                static_cast<uint16_t>(v + 5), static_cast<uint16_t>(v + 4)});
        }
    }
    cmd.blend = blend_;
    cmd.globalZ = getGlobalZOrder();
    submitRetainedTo(renderer, command_);
}

} // namespace engine
