// Open SDL_ttf fonts by (file, pixel size, outline width), shared by text layout and rasterising.
// Internal to the assets module: SDL types stay out of the public headers.
#pragma once

#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>

namespace engine {

class FontCache {
  public:
    static FontCache& shared();
    // Null (with a message, once per file) when the file cannot be opened as a font.
    TTF_Font* font(const std::string& path, int pixelSize, int outline = 0, bool underline = false);

  private:
    FontCache() = default;
    ~FontCache();
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
};

} // namespace engine
