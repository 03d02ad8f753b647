/*
 * Shows one image frame as a textured quad. Files, frame names and textures are each turned into a
 * SpriteFrame and end in setSpriteFrame, which resets the content size and marks the quad stale.
 * On drawing, visit takes a short path for a sprite without children, and draw rebuilds the
 * node-space quad only when its key or the dirty flag demands it. Position and colour are applied
 * on every draw, so they need no invalidation.
 */
#include "engine/graphics/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/graphics/ContentScale.h"
#include "engine/render/CommandQueue.h"
#include "engine/render/Renderer.h"

#include <typeinfo>

namespace engine {

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

// The new sprite is deleted here if initialisation fails, so the caller gets either an
// autoreleased sprite or nullptr, never a half-built one. The other factories taking an image
// follow the same pattern.
Sprite* Sprite::createFromFile(const std::string& name) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(name)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createFromFrame(const std::string& frameName) {
    auto* sprite = new Sprite();
    if (sprite->initWithFrameName(frameName)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createFromSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createFromTexture(Texture* texture) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& name) {
    // The base setup runs first, and a failure there skips loading the image.
    return Sprite::init() && setTexture(name);
}

bool Sprite::initWithFrameName(const std::string& frameName) {
    return Sprite::init() && setSpriteFrame(frameName);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return Sprite::init() && setSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture* texture) {
    return Sprite::init() && setTexture(texture);
}

// A null frame returns before anything changes, so the current image stays. Success replaces any
// content size set earlier with the frame's original size in points; a caller wanting another size
// must set it afterwards.
bool Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    frame_ = frame;
    // The key in draw does not include the frame, so two frames of one texture with equal sizes
    // would look the same to it. This flag forces the rebuild.
    quadDirty_ = true;
    imageSize_ = pixelsToPoints(frame->getOriginalSize());
    setContentSizeDirect(imageSize_);
    return true;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().frame(frameName);
    if (frame == nullptr) {
        logWarning("sprite: no sprite frame named " + frameName);
        return false;
    }
    return setSpriteFrame(frame);
}

bool Sprite::setTexture(Texture* texture) {
    return setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

bool Sprite::setTexture(const std::string& fileName) {
    Texture* texture = TextureCache::shared().addImage(fileName);
    return texture != nullptr && setTexture(texture);
}

// Scales the trimmed part of the image by content size over original size. With an original width
// of 100 and a content width of 200, a trimmed part at x 10 and 60 wide lands at 20 and is 120
// wide. A zero original size gives a zero scale instead of a division by zero.
Rect Sprite::imageRectInNode() const {
    if (!frame_) {
        return {};
    }
    Size original = frame_->getOriginalSize();
    Rect trimmed = frame_->trimmedRectInNode();
    const Size& size = getContentSize();
    float sx = original.width > 0 ? size.width / original.width : 0;
    float sy = original.height > 0 ? size.height / original.height : 0;
    return {trimmed.origin.x * sx, trimmed.origin.y * sy, trimmed.size.width * sx, trimmed.size.height * sy};
}

std::vector<Vec2> Sprite::meshVertices() const {
    if (!frame_) {
        return {};
    }
    Rect r = imageRectInNode();
    // Corners go round the rectangle from the minimum corner, the order meshIndices relies on to
    // split it along the diagonal from 0 to 2.
    return {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
}

std::vector<uint16_t> Sprite::meshIndices() const {
    if (!frame_) {
        return {};
    }
    return {0, 1, 2, 0, 2, 3};
}

bool Sprite::QuadKey::operator==(const QuadKey& o) const {
    return revision == o.revision && size == o.size && flippedX == o.flippedX && flippedY == o.flippedY;
}

void Sprite::updateQuad() {
    Vec2 uv[4]; // bottom-left, bottom-right, top-left, top-right
    frame_->cornerTexCoords(uv);
    // Flips exchange texture coordinates and leave the corners in place. With both flips set, the
    // bottom-left corner samples the image's top-right.
    if (flippedX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flippedY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    quadRect_ = imageRectInNode();
    quadUv_[0] = uv[0];
    quadUv_[1] = uv[1];
    // The last two entries trade places because uv goes row by row, while draw lists its corners
    // round the edge: top-right comes before top-left.
    quadUv_[2] = uv[3];
    quadUv_[3] = uv[2];
}

void Sprite::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Children need the full traversal in Node::visit; the path below handles this node alone, so
    // it must check visibility itself.
    if (!getChildren().empty()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    if (!isVisible()) {
        return;
    }
    const AffineTransform world = parentToWorld * nodeToParent();
    if (plain_ == Plain::Unknown) {
        // typeid compares the exact dynamic type, so a subclass counts as No even if it does not
        // override draw, and then goes through the virtual call.
        plain_ = typeid(*this) == typeid(Sprite) ? Plain::Yes : Plain::No; // the type never changes
    }
    if (plain_ == Plain::Yes) {
        Sprite::draw(renderer, world); // no override to honour: a direct call
    } else {
        draw(renderer, world);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_) {
        return;
    }
    auto& cmd = *std::get_if<TrianglesCommand>(&command_); // always this alternative
    Texture* texture = frame_->getTexture();
    // The quad in node space is kept until the image, its pixels, the size or a flip changes.
    const QuadKey key{texture != nullptr ? texture->revision() : 0, getContentSize(), flippedX_, flippedY_};
    if (quadDirty_ || !(key == quadKey_)) {
        updateQuad();
        quadKey_ = key;
        quadDirty_ = false;
    }
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const Rect& r = quadRect_;
    const Vec2 corners[4] = {
        {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    cmd.vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        cmd.vertices[i] = {nodeToWorld.apply(corners[i]), quadUv_[i], color};
    }
    // The index pattern is the same for every quad, so it is filled once and kept across draws.
    if (cmd.indices.size() != 6) {
        cmd.indices.assign({0, 1, 2, 0, 2, 3});
    }
    cmd.texture = texture;
    cmd.blend = blend_;
    cmd.globalZ = getGlobalZOrder();
    submitRetainedTo(renderer, command_);
}

} // namespace engine
