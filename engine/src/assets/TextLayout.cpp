/*
 * Breaks text into lines and works out the sizes needed to place them. compute picks a font,
 * splits the text at newlines and passes each part to Wrapper, which appends measured lines to the
 * layout. From those lines come the text size and the box size, which lineOrigin later uses for
 * alignment. Lines are measured with the font opened without an outline, so the outline is added
 * by hand.
 */
#include "engine/assets/TextLayout.h"

#include "FontCache.h"
#include "engine/assets/FontRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// FontCache refuses sizes below 1, so a tiny size such as 0.3, which rounds to 0, is raised to 1.
int pixelSizeOf(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

float measure(TTF_Font* font, const std::string& text, int outline) {
    if (text.empty()) {
        return 0;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    // The outline widens both ends: 40 pixels of glyphs with an outline of 2 measure 44.
    return static_cast<float>(w + 2 * outline);
}

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

// Wraps one paragraph at a time and appends the lines to out_. It borrows the font and the vector,
// so both must outlive it.
class Wrapper {
  public:
    Wrapper(TTF_Font* font, int outline, float width, std::vector<TextLine>& out)
        : font_(font), outline_(outline), width_(width), out_(out) {}

    void paragraph(const std::string& text) {
        // Text that fits, or a width of 0 or less, goes out unchanged, trailing spaces included.
        if (width_ <= 0 || measure(font_, text, outline_) <= width_) {
            emit(text);
            return;
        }
        std::string line;
        std::size_t i = 0;
        while (i < text.size()) {
            // The next run of spaces and the word after it.
            std::size_t wordStart = text.find_first_not_of(' ', i);
            if (wordStart == std::string::npos) {
                break; // trailing spaces are dropped at a wrap
            }
            std::size_t wordEnd = text.find(' ', wordStart);
            if (wordEnd == std::string::npos) {
                wordEnd = text.size();
            }
            // If "aa  bb" fits and "aa  bb cc" does not, the lines are "aa  bb" and "cc": inner
            // spaces survive within a line, and those at the break are dropped.
            std::string spaces = text.substr(i, wordStart - i);
            std::string word = text.substr(wordStart, wordEnd - wordStart);
            std::string candidate = line + spaces + word; // leading spaces survive only at the start
            if (measure(font_, candidate, outline_) <= width_) {
                line = std::move(candidate);
            } else if (line.empty()) {
                // line is empty just for the first word, so the candidate may carry leading
                // spaces, and these count towards the width.
                line = splitLongWord(candidate);
            } else {
                emit(trimRight(line));
                line.clear();
                line = measure(font_, word, outline_) <= width_ ? word : splitLongWord(word);
            }
            i = wordEnd;
        }
        emit(trimRight(line));
    }

  private:
    // Emits full lines of the word, character by character, and returns the unfinished rest.
    std::string splitLongWord(const std::string& word) {
        std::string line;
        std::size_t i = 0;
        while (i < word.size()) {
            // Cutting by whole UTF-8 sequences keeps a character in one piece; the min stops a
            // truncated sequence from running past the end.
            std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
            std::string candidate = line + word.substr(i, n);
            // A character wider than the limit still gets a line of its own. Without the empty
            // check, an empty line would be emitted before it.
            if (!line.empty() && measure(font_, candidate, outline_) > width_) {
                emit(line);
                line = word.substr(i, n);
            } else {
                line = std::move(candidate);
            }
            i += n;
        }
        return line;
    }

    void emit(const std::string& text) { out_.push_back({text, measure(font_, text, outline_)}); }

    TTF_Font* font_;
    int outline_;
    float width_;
    std::vector<TextLine>& out_;
};

} // namespace

TextLayout TextLayout::compute(const std::string& text, const TextStyle& style) {
    TextLayout layout;
    const int px = pixelSizeOf(style.fontSize);
    std::string path = FontRegistry::shared().resolve(style.fontName);
    TTF_Font* font = FontCache::shared().font(path, px);
    // If the chosen file does not open, the default font is tried. If that fails as well, the
    // layout has no lines and its box comes from the requested dimensions.
    if (font == nullptr) {
        path = FontRegistry::shared().defaultFontPath();
        font = FontCache::shared().font(path, px);
    }
    const int outline = std::max(0, style.outlineWidth);
    if (font != nullptr) {
        layout.fontPath_ = path;
        layout.lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));
        layout.fontHeight_ = static_cast<float>(TTF_FontHeight(font) + 2 * outline);

        // The tighter of the two limits wins: 200 and 150 wrap at 150. With neither set, wrap
        // stays 0 and lines break at newlines alone.
        float wrap = style.dimensions.width > 0 ? style.dimensions.width : 0;
        if (style.maxLineWidth > 0) {
            wrap = wrap > 0 ? std::min(wrap, style.maxLineWidth) : style.maxLineWidth;
        }
        Wrapper wrapper(font, outline, wrap, layout.lines_);
        if (!text.empty()) {
            std::size_t start = 0;
            // Empty parts count as lines, so "a\n" gives two. A carriage return before the newline
            // is removed, which makes Windows line ends work.
            while (true) {
                std::size_t nl = text.find('\n', start);
                std::string part =
                    text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
                if (!part.empty() && part.back() == '\r') {
                    part.pop_back();
                }
                wrapper.paragraph(part);
                if (nl == std::string::npos) {
                    break;
                }
                start = nl + 1;
            }
        }
        float width = 0;
        for (const auto& line : layout.lines_) {
            width = std::max(width, line.width);
        }
        float height =
            layout.lines_.empty()
                ? 0
                : layout.fontHeight_ + static_cast<float>(layout.lines_.size() - 1) * layout.lineHeight_;
        layout.textSize_ = {width, height};
    }
    layout.boxSize_ = {style.dimensions.width > 0 ? style.dimensions.width : layout.textSize_.width,
                       style.dimensions.height > 0 ? style.dimensions.height : layout.textSize_.height};
    return layout;
}

// Horizontal alignment uses the width of the single line, vertical alignment the whole block. A
// centred line of 41 in a box of 100 starts at 29.5, floored to 29. Text larger than the box gives
// a negative origin when centred or aligned to the far edge.
Vec2 TextLayout::lineOrigin(std::size_t index, TextHAlignment h, TextVAlignment v) const {
    float lineWidth = index < lines_.size() ? lines_[index].width : 0;
    float x = 0;
    if (h == TextHAlignment::Center) {
        x = (boxSize_.width - lineWidth) / 2;
    } else if (h == TextHAlignment::Right) {
        x = boxSize_.width - lineWidth;
    }
    float y = 0;
    if (v == TextVAlignment::Center) {
        y = (boxSize_.height - textSize_.height) / 2;
    } else if (v == TextVAlignment::Bottom) {
        y = boxSize_.height - textSize_.height;
    }
    return {std::floor(x), std::floor(y + static_cast<float>(index) * lineHeight_)};
}

} // namespace engine
