// An image cut in nine by insets (left, right, top, bottom, in points of the image at the content
// scale factor): the corners keep
// their size, the edges stretch along one axis and the centre along both, so a small rounded box
// can back a field of any size.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"

#include <string>

namespace engine {

struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

class NineSliceSprite : public Node {
  public:
    // Without insets a third of the image on each side is a fixed border. Null when the file or
    // frame is missing.
    static NineSliceSprite* createFromFile(const std::string& name);
    static NineSliceSprite* createFromFile(const std::string& name, const Insets& insets);
    static NineSliceSprite* createFromFrame(const std::string& frameName, const Insets& insets);
    static NineSliceSprite* createFromSpriteFrame(SpriteFrame* frame, const Insets& insets);

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Insets* insets);

    // Insets larger than the image are reduced so the opposite ones do not overlap.
    void setInsets(const Insets& insets);
    const Insets& getInsets() const { return insets_; }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The image's natural size in points.
    Size getImageSize() const { return imageSize_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    RefPtr<SpriteFrame> frame_;
    Insets insets_;
    Size imageSize_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
    RenderCommand command_{TrianglesCommand{}};
};

} // namespace engine
