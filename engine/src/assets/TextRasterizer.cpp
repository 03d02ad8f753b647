#include "engine/assets/TextRasterizer.h"

#include "FontCache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Straight-alpha "over": the glyph coverage in `surface` tinted with `color`, onto `dst`.
void composite(DecodedImage& dst, SDL_Surface* glyphs, int left, int top, Color4B color) {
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
            float coverage = src[static_cast<std::size_t>(y) * rgba->pitch + x * 4 + 3] / 255.0f;
            float sa = coverage * color.a / 255.0f;
            if (sa <= 0) {
                continue;
            }
            uint8_t* d = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            float da = d[3] / 255.0f;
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

std::optional<DecodedImage> TextRasterizer::render(const TextLayout& layout, const TextStyle& style,
                                                   float scale, float* usedScale) {
    const Size box = layout.boxSize();
    if (!layout.hasFont() || !(scale > 0) || !(box.width > 0) || !(box.height > 0)) {
        return std::nullopt;
    }
    // A long ticker line is rendered less sharp rather than cut off.
    scale = std::min({scale, (kMaxPixels - 1) / box.width, (kMaxPixels - 1) / box.height});
    DecodedImage image;
    image.width = std::min(kMaxPixels, static_cast<int>(std::ceil(box.width * scale)));
    image.height = std::min(kMaxPixels, static_cast<int>(std::ceil(box.height * scale)));
    if (image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    if (usedScale != nullptr) {
        *usedScale = scale;
    }
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);

    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    const int outline = std::max(0, static_cast<int>(std::lround(std::max(0, style.outlineWidth) * scale)));
    TTF_Font* inner = FontCache::shared().font(layout.fontPath(), px, 0, style.underline);
    TTF_Font* outer =
        outline > 0 ? FontCache::shared().font(layout.fontPath(), px, outline, style.underline) : nullptr;
    if (inner == nullptr) {
        return std::nullopt;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lineCount(); ++i) {
        const std::string& text = layout.lines()[i].text;
        if (text.empty()) {
            continue;
        }
        Vec2 origin = layout.lineOrigin(i, style.hAlign, style.vAlign) * scale;
        int left = static_cast<int>(std::lround(origin.x));
        int top = static_cast<int>(std::lround(origin.y));
        if (outer != nullptr) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outer, text.c_str(), white)) {
                composite(image, s, left, top, style.outlineColor);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(inner, text.c_str(), white)) {
            composite(image, s, left + outline, top + outline, style.color);
        }
    }
    return image;
}

} // namespace engine
