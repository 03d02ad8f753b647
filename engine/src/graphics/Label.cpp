/*
 * Draws a piece of text as one textured quad and rasterises it only when needed. Setters compare
 * before they store: a change that can alter the measured text goes through relayout(), which
 * refreshes layout and content size at once, while a change of look only marks the image stale.
 * The image itself is fetched in getTexture(), which draw() calls, so several changes between two
 * draws cost one fetch. The raster scale is shared by all labels, and each compares it with the
 * scale it last used.
 */
#include "engine/graphics/Label.h"

#include "engine/assets/TextImageCache.h"
#include "engine/core/Director.h"
#include "engine/render/CommandQueue.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
float gRasterScale = 0; // 0: follow the frame
} // namespace

// Zero or a negative value returns to following the frame. Labels need no notice: getTexture()
// sees the new scale on its next call.
void Label::setRasterScale(float scale) {
    gRasterScale = scale > 0 ? scale : 0;
}

float Label::rasterScale() {
    if (gRasterScale > 0) {
        return gRasterScale;
    }
    // Only the frame's scale is clamped, so 0.5 gives 1 and 6 gives 4; an explicit scale is
    // returned as set.
    return std::clamp(Director::getInstance().getFrameScale(), 1.0f, 4.0f);
}

Label* Label::create() {
    return createObject<Label>();
}

Label* Label::createWithTtf(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createObject<Label>(FontKind::Ttf, text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createObject<Label>(FontKind::System, text, font, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init() {
    return init(FontKind::System, "", "", kDefaultFontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
}

bool Label::init(FontKind kind, const std::string& text, const std::string& font, float fontSize,
                 const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    kind_ = kind;
    text_ = text;
    style_.fontName = font;
    style_.fontSize = fontSize > 0 ? fontSize : kDefaultFontSize;
    style_.dimensions = dimensions;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    // Must come last, since it measures with the text and style stored above.
    relayout();
    return true;
}

// Every change to the text or to a style value that affects measuring must end here, or layout_
// and the content size go stale. It also replaces a content size that a caller set.
void Label::relayout() {
    layout_ = TextLayout::compute(text_, style_);
    textureDirty_ = true;
    setContentSizeDirect(layout_.boxSize());
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void Label::setTextColor(const Color4B& color) {
    if (!(color == style_.color)) {
        style_.color = color;
        textureDirty_ = true;
    }
}

void Label::enableOutline(const Color4B& color, int width) {
    // Negative widths become 0 before the comparison, so repeated calls with them change nothing.
    width = width > 0 ? width : 0;
    if (color == style_.outlineColor && width == style_.outlineWidth) {
        return;
    }
    style_.outlineColor = color;
    style_.outlineWidth = width;
    relayout();
}

void Label::enableUnderline(bool on) {
    if (on != style_.underline) {
        style_.underline = on;
        textureDirty_ = true;
    }
}

void Label::disableOutline() {
    // Passing the current colour leaves the width as the only possible difference, so a label
    // without an outline returns early.
    enableOutline(style_.outlineColor, 0);
}

void Label::setMaxLineWidth(float width) {
    width = width > 0 ? width : 0;
    if (width != style_.maxLineWidth) {
        style_.maxLineWidth = width;
        relayout();
    }
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, style_.vAlign);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h != style_.hAlign || v != style_.vAlign) {
        style_.hAlign = h;
        style_.vAlign = v;
        // The layout and content size stay as they are; only the image is fetched again.
        textureDirty_ = true;
    }
}

void Label::setDimensions(float width, float height) {
    const Size dimensions{width > 0 ? width : 0, height > 0 ? height : 0};
    if (!(dimensions == style_.dimensions)) {
        style_.dimensions = dimensions;
        relayout();
    }
}

void Label::setSystemFontName(const std::string& font) {
    // Coming from a TTF font counts as a change even when the name is equal. The font size carries
    // over.
    if (kind_ != FontKind::System || font != style_.fontName) {
        kind_ = FontKind::System;
        style_.fontName = font;
        relayout();
    }
}

const std::string& Label::getSystemFontName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return kind_ == FontKind::System ? style_.fontName : none;
}

void Label::setSystemFontSize(float size) {
    if (size > 0 && size != style_.fontSize) {
        style_.fontSize = size;
        relayout();
    }
}

float Label::getSystemFontSize() const {
    return style_.fontSize;
}

void Label::setTtfFont(const std::string& fontFile, float size) {
    // A size of 0 or less keeps the current one. It is resolved before the comparison, so the same
    // file with size 0 is no change.
    const float newSize = size > 0 ? size : style_.fontSize;
    if (kind_ == FontKind::Ttf && fontFile == style_.fontName && newSize == style_.fontSize) {
        return;
    }
    kind_ = FontKind::Ttf;
    style_.fontName = fontFile;
    style_.fontSize = newSize;
    relayout();
}

Texture* Label::getTexture() {
    if (text_.empty()) {
        // Returns before the stale flag is cleared, so text set later is still rasterised.
        return nullptr;
    }
    const float scale = rasterScale();
    if (textureDirty_ || scale != texturedAtScale_) {
        // Shared with every label showing the same text in the same style: rasterised once.
        const TextImageCache::Image image = TextImageCache::shared().image(text_, layout_, style_, scale);
        texture_ = image.texture;
        // The image may come back at another scale than requested. draw() divides by the actual
        // one, while the check above uses the requested one; comparing with the actual scale would
        // repeat the lookup on every call.
        drawnAtScale_ = image.scale;
        texturedAtScale_ = scale;
        textureDirty_ = false;
    }
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture* texture = getTexture();
    if (texture == nullptr) {
        return;
    }
    // The text box at its real size, centred in the content size (which equals it unless a caller
    // set another). The image starts at the box's top-left corner; glyphs that reach past the box
    // (the image is then larger than the box) are drawn whole rather than cut.
    const Size box = layout_.boxSize();
    const Size& size = getContentSize();
    const float x0 = (size.width - box.width) / 2, y0 = (size.height - box.height) / 2;
    // Pixels back to label units. With a 100x40 box filling the content size and a 208x88 image at
    // scale 2, the quad is 104x44: x runs from 0 to 104 and y from -4 to 40, so the overhang goes
    // right and down.
    const float w = static_cast<float>(texture->pixelsWide()) / drawnAtScale_;
    const float h = static_cast<float>(texture->pixelsHigh()) / drawnAtScale_;
    const float top = y0 + box.height;
    const Vec2 corners[4] = {{x0, top - h}, {x0 + w, top - h}, {x0 + w, top}, {x0, top}};
    // V runs against y: the image's first row belongs at the top edge.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    auto& cmd = std::get<TrianglesCommand>(command_);
    cmd.texture = texture;
    cmd.vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        cmd.vertices[i] = {nodeToWorld.apply(corners[i]), uvs[i], color};
    }
    cmd.indices.assign({0, 1, 2, 0, 2, 3});
    cmd.blend = BlendFunc::alphaBlend();
    cmd.globalZ = getGlobalZOrder();
    submitRetainedTo(renderer, command_);
}

} // namespace engine
