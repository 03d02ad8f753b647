// A drawing target in memory: an RGBA surface with SDL's software renderer on it, so frames can be
// drawn without a window or display, read back pixel by pixel and saved as PNG files (tests, the
// host's off-screen mode, benchmarks).
#pragma once

#include "engine/base/Color.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace engine {

class OffscreenTarget {
  public:
    // Null (with the reason in *error) when the size is not positive or SDL cannot make the target.
    static std::unique_ptr<OffscreenTarget> create(int width, int height, std::string* error = nullptr);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The pixel at column x, row y (row 0 at the top); transparent black outside the target.
    Color4B pixel(int x, int y) const;
    // Writes the target as a PNG file; false with SDL's reason in *error.
    [[nodiscard]] bool savePng(const std::string& path, std::string* error = nullptr) const;

  private:
    OffscreenTarget() = default;
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
