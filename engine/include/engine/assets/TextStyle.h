// How a piece of text is set: font, size, colours, outline, wrapping width, box and alignment.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName; // a name FontRegistry resolves, or a font file path
    float fontSize = 12;  // pixel height of the em box, in design points
    Color4B color{255, 255, 255, 255};
    int outlineWidth = 0; // points of outline drawn around each glyph, 0 = none
    Color4B outlineColor{0, 0, 0, 255};
    bool underline = false;
    float maxLineWidth = 0; // wrap lines longer than this (0 = only explicit line breaks)
    Size dimensions;        // a fixed box (a zero width or height follows the text); its width wraps
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

} // namespace engine
