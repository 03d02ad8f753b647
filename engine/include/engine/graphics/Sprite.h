// A node that shows one image: a whole texture or a sprite frame of an atlas, stretched over its
// content size, tinted by its displayed colour and opacity, drawn with a blend function of its own.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite (no image; draws nothing until one is set).
    static Sprite* create();
    // Null when the file (through the search paths, or an absolute path) is missing or not an image.
    static Sprite* createFromFile(const std::string& name);
    // Null when no frame of that name was loaded.
    static Sprite* createFromFrame(const std::string& frameName);
    static Sprite* createFromSpriteFrame(SpriteFrame* frame);
    static Sprite* createFromTexture(Texture* texture);

    bool init() override;
    bool initWithFile(const std::string& name);
    bool initWithFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);

    // Shows another image and takes its size (through the direct path, so a subclass's size setter
    // is not involved). False, changing nothing, when the image is missing.
    bool setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& frameName);
    bool setTexture(Texture* texture);
    bool setTexture(const std::string& fileName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // The natural size of the image in points (the frame's untrimmed pixel size over the content
    // scale factor when the image was set), whatever the content size is now.
    Size getImageSize() const { return imageSize_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setFlippedX(bool on) { flippedX_ = on; }
    void setFlippedY(bool on) { flippedY_ = on; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The triangle mesh of the image in node space (origin at the bottom-left corner). A plain quad
    // has four vertices going round the rectangle counter-clockwise from its bottom-left corner, so
    // the vertices in index order form a simple polygon (what physics bodies are built from).
    std::vector<Vec2> meshVertices() const;
    std::vector<uint16_t> meshIndices() const;

    // A plain sprite without children draws straight from its visit (one virtual call per sprite, not
    // two); with children, or as a subclass, it takes the general path.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    // Where the image lies in node space: the frame's trimmed rectangle, stretched by content size.
    Rect imageRectInNode() const;

  private:
    // What the node-space quad was made from, besides the frame (a new frame sets quadDirty_).
    struct QuadKey {
        uint32_t revision = 0;
        Size size;
        bool flippedX = false;
        bool flippedY = false;
        bool operator==(const QuadKey& o) const;
    };
    void updateQuad();

    // What a frame reads, together (in few cache lines), first.
    RefPtr<SpriteFrame> frame_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool quadDirty_ = true;
    enum class Plain : uint8_t { Unknown, Yes, No }; // whether this is a Sprite and not a subclass
    Plain plain_ = Plain::Unknown;
    QuadKey quadKey_;
    Rect quadRect_;  // node space
    Vec2 quadUv_[4]; // counter-clockwise from the bottom-left corner
    RenderCommand command_{TrianglesCommand{}};
    Size imageSize_;
};

} // namespace engine
