// An image in memory: RGBA pixels with straight (not premultiplied) alpha, row 0 at the top.
// Backends upload it on first use and again whenever its revision changes (labels redraw theirs).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture : public Ref {
  public:
    // Null when the size is not positive or the pixel count does not match width × height × 4.
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Process-unique, never reused; backends key their uploads on it.
    uint64_t id() const { return id_; }
    uint32_t revision() const { return revision_; }
    // Replaces the pixels (and size) and bumps the revision.
    bool update(int width, int height, std::vector<uint8_t> rgba);

    // The path this texture was loaded from, empty for generated ones.
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

  private:
    Texture();
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint32_t revision_ = 0;
    std::string path_;
};

} // namespace engine
