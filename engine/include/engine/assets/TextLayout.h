// Breaks a text into lines with real font metrics: explicit line breaks, and word wrapping at the
// style's wrap width (a word longer than a line is split between characters). Gives the size of the
// text and of its box, which is what labels report as their content size.
#pragma once

#include "engine/assets/TextStyle.h"

#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0; // including the outline on both sides
};

class TextLayout {
  public:
    // Lays the text out in the style's font (falling back to the default font when it cannot be
    // opened). An empty text has no lines and size 0 × 0.
    static TextLayout compute(const std::string& text, const TextStyle& style);

    const std::vector<TextLine>& lines() const { return lines_; }
    std::size_t lineCount() const { return lines_.size(); }
    float lineHeight() const { return lineHeight_; } // distance between baselines
    float fontHeight() const { return fontHeight_; } // one line's glyph box, outline included
    Size textSize() const { return textSize_; }      // the lines alone
    Size boxSize() const { return boxSize_; }        // dimensions where given, else the text
    // Top-left of a line inside the box (y down from the box's top), after alignment.
    Vec2 lineOrigin(std::size_t index, TextHAlignment h, TextVAlignment v) const;
    const std::string& fontPath() const { return fontPath_; }
    bool hasFont() const { return !fontPath_.empty(); }

  private:
    std::vector<TextLine> lines_;
    float lineHeight_ = 0;
    float fontHeight_ = 0;
    Size textSize_;
    Size boxSize_;
    std::string fontPath_;
};

} // namespace engine
