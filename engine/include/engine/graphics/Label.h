// A node that shows text, in a TTF font file or a system font (a font file path, or the default
// system font), with colour, outline, wrapping, alignment and an optional fixed box. Its content
// size is the real size of the laid-out text (or the box when dimensions are given), recomputed at
// once whenever the text or its style changes, so screens can place neighbours from it.
#pragma once

#include "engine/assets/TextLayout.h"
#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Texture.h"

#include <optional>
#include <string>

namespace engine {

class Label : public Node {
  public:
    enum class FontKind { System, Ttf };

    // An empty system-font label in the default system font at the default size.
    static Label* create();
    static Label* createWithTtf(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // `font` is a font file path or a name the font mapping knows; "" is the default system font.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    static constexpr float kDefaultFontSize = 12;

    bool init() override;
    bool init(FontKind kind, const std::string& text, const std::string& font, float fontSize,
              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The colour the glyphs are drawn in (the node's own colour and opacity tint it further).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    void enableOutline(const Color4B& color, int width);
    void disableOutline();
    int getOutlineWidth() const { return style_.outlineWidth; }
    void enableUnderline(bool on = true);
    bool isUnderlined() const { return style_.underline; }
    // Lines longer than this wrap at spaces (0: only explicit line breaks).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return style_.maxLineWidth; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, style_.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(style_.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }
    // A fixed box; a zero width or height follows the text. The width also wraps.
    void setDimensions(float width, float height);
    Size getDimensions() const { return style_.dimensions; }
    std::size_t getLineCount() const { return layout_.lineCount(); }

    FontKind getFontKind() const { return kind_; }
    // System font: a path or a mapped name, "" for the default system font. Switches to a system font.
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const;
    void setSystemFontSize(float size);
    float getSystemFontSize() const;
    // TTF: the font file and size. Switches to a TTF font.
    void setTtfFont(const std::string& fontFile, float size);
    const std::string& getFontName() const { return style_.fontName; }
    float getFontSize() const { return style_.fontSize; }
    // The font file actually used (after the mapping and any fallback).
    const std::string& getResolvedFontPath() const { return layout_.fontPath(); }
    const TextStyle& getStyle() const { return style_; }

    // The text image for the current state (drawn on demand); null for empty text.
    Texture* getTexture();
    // Pixels per design point that text is rasterised at. By default (0) it follows the director's
    // frame scale, kept within 1..4, so text stays sharp on dense screens.
    static void setRasterScale(float scale);
    static float rasterScale();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void relayout();

    FontKind kind_ = FontKind::System;
    std::string text_;
    TextStyle style_;
    TextLayout layout_;
    RefPtr<Texture> texture_;
    float texturedAtScale_ = 0; // the scale asked for when the texture was drawn
    float drawnAtScale_ = 1;    // the scale it was drawn at (lower for very long text)
    bool textureDirty_ = true;
    RenderCommand command_{TrianglesCommand{}};
};

} // namespace engine
