/*
 * Draws laid-out text into a straight-alpha RGBA image. A first pass renders each non-empty line
 * in white through SDL_ttf, once for the fill and once more if there is an outline, and measures
 * how large the image must be. Only then are the pixels allocated, and a second pass tints and
 * blends the surfaces into them. The list of lines owns the surfaces between the passes, until
 * blending or the early return frees them.
 */
#include "engine/assets/TextRasterizer.h"

#include "FontCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Straight-alpha "over": the glyph coverage in `surface` tinted with `color`, onto `dst`.
void composite(DecodedImage& dst, SDL_Surface* glyphs, int left, int top, Color4B color) {
    // RGBA32 puts the bytes in R, G, B, A order on any endianness, so alpha is byte 3 of a pixel.
    // The passed surface is freed whether or not the conversion works, so the caller must not
    // touch it again.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) {
        return;
    }
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        int dy = top + y;
        if (dy < 0 || dy >= dst.height) {
            continue;
        }
        for (int x = 0; x < rgba->w; ++x) {
            int dx = left + x;
            if (dx < 0 || dx >= dst.width) {
                continue;
            }
            // Rows are pitch bytes apart, which may be more than four times the width.
            float coverage = src[static_cast<std::size_t>(y) * rgba->pitch + x * 4 + 3] / 255.0f;
            float sa = coverage * color.a / 255.0f;
            if (sa <= 0) {
                continue;
            }
            uint8_t* d = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            float da = d[3] / 255.0f;
            // Since sa is above zero here, oa is too, and mix can divide by it. That division
            // keeps the colours straight rather than premultiplied: white with sa 0.5 over opaque
            // black gives oa 1 and 127.5, rounded to 128.
            float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t s, uint8_t t) {
                return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
            };
            d[0] = mix(color.r, d[0]);
            d[1] = mix(color.g, d[1]);
            d[2] = mix(color.b, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

} // namespace

namespace {
// Goes up once the arguments are accepted, so a render that then finds no font is counted as well.
std::uint64_t gRenderCount = 0;
} // namespace

std::uint64_t TextRasterizer::renderCount() {
    return gRenderCount;
}

std::optional<DecodedImage> TextRasterizer::render(const TextLayout& layout, const TextStyle& style,
                                                   float scale, float* usedScale) {
    const Size box = layout.boxSize();
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!layout.hasFont() || !(scale > 0) || !(box.width > 0) || !(box.height > 0)) {
        return std::nullopt;
    }
    ++gRenderCount;
    // A long ticker line is rendered less sharp rather than cut off.
    scale = std::min({scale, (kMaxPixels - 1) / box.width, (kMaxPixels - 1) / box.height});
    // Font size 24 at scale 1.5 asks for 36 pixels; a tiny scale still asks for 1.
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    // A thin outline can round away: width 1 at scale 0.4 gives 0, and then no outline font is
    // requested.
    const int outline = std::max(0, static_cast<int>(std::lround(std::max(0, style.outlineWidth) * scale)));
    TTF_Font* inner = FontCache::shared().font(layout.fontPath(), px, 0, style.underline);
    TTF_Font* outer =
        outline > 0 ? FontCache::shared().font(layout.fontPath(), px, outline, style.underline) : nullptr;
    // Only the fill font is essential. Without the outline font the text is drawn plain.
    if (inner == nullptr) {
        return std::nullopt;
    }
    // The layout is measured at the point size; glyphs rasterised at a larger pixel size are not
    // always exactly `scale` times as wide, so the image grows to hold every drawn line whole (the
    // label draws it from the box's top-left corner).
    struct Line {
        SDL_Surface* outline = nullptr;
        SDL_Surface* fill = nullptr;
        int left = 0, top = 0;
    };
    const SDL_Color white{255, 255, 255, 255};
    std::vector<Line> lines;
    const int boxWidth = static_cast<int>(std::ceil(box.width * scale));
    const int boxHeight = static_cast<int>(std::ceil(box.height * scale));
    int needWidth = boxWidth, needHeight = boxHeight;
    for (std::size_t i = 0; i < layout.lineCount(); ++i) {
        const std::string& text = layout.lines()[i].text;
        if (text.empty()) {
            continue;
        }
        Vec2 origin = layout.lineOrigin(i, style.hAlign, style.vAlign) * scale;
        Line line{outer != nullptr ? TTF_RenderUTF8_Blended(outer, text.c_str(), white) : nullptr,
                  TTF_RenderUTF8_Blended(inner, text.c_str(), white), static_cast<int>(std::lround(origin.x)),
                  static_cast<int>(std::lround(origin.y))};
        for (SDL_Surface* s : {line.outline, line.fill}) {
            if (s != nullptr) {
                // The outlined glyphs extend by the outline on every side, so the fill starts that
                // much further right and down. With left 10, outline 2 and a fill 50 wide, the
                // line ends at 62; in a box 60 wide the image becomes 63.
                int offset = s == line.fill ? outline : 0;
                // A line that overflows the box gets its whole width and a spare column.
                if (line.left + offset + s->w > boxWidth) {
                    needWidth = std::max(needWidth, line.left + offset + s->w + 1);
                }
                needHeight = std::max(needHeight, line.top + offset + s->h);
            }
        }
        lines.push_back(line);
    }
    DecodedImage image;
    // Whatever lies beyond the limit is skipped pixel by pixel in composite.
    image.width = std::min(kMaxPixels, needWidth);
    image.height = std::min(kMaxPixels, needHeight);
    if (image.width <= 0 || image.height <= 0) {
        for (auto& line : lines) {
            SDL_FreeSurface(line.outline);
            SDL_FreeSurface(line.fill);
        }
        return std::nullopt;
    }
    // Set only on success, so after a failure the caller's variable keeps its old value.
    if (usedScale != nullptr) {
        *usedScale = scale;
    }
    // Zero alpha everywhere makes the first glyph blended onto a pixel keep its own colour.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    // The outline must come first, or it would cover the fill of its own line.
    for (auto& line : lines) {
        if (line.outline != nullptr) {
            composite(image, line.outline, line.left, line.top, style.outlineColor);
        }
        if (line.fill != nullptr) {
            composite(image, line.fill, line.left + outline, line.top + outline, style.color);
        }
    }
    return image;
}

} // namespace engine
