/*
 * Opens fonts through SDL_ttf on demand and keeps them until the program ends, so callers borrow
 * the pointers and must not close them. The library itself starts with the first font that is not
 * in fonts_ yet, and the destructor closes the fonts before it shuts the library down.
 */
#include "FontCache.h"

#include "engine/base/Log.h"

namespace engine {

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize, int outline, bool underline) {
    if (path.empty() || pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_tuple(path, pixelSize, outline, underline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        logError(std::string("font: cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        // A failure is not stored in fonts_, so a later request tries the file again; failed_ just
        // silences the repeated warning.
        if (!failed_[path]) {
            failed_[path] = true;
            logWarning("font: cannot open " + path + ": " + TTF_GetError());
        }
        return nullptr;
    }
    // Outline and style are state of the TTF_Font itself, hence their place in the key.
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    if (underline) {
        TTF_SetFontStyle(font, TTF_STYLE_UNDERLINE);
    }
    fonts_[key] = font;
    return font;
}

} // namespace engine
