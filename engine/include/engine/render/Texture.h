// An image in memory: RGBA pixels with straight (not premultiplied) alpha, row 0 at the top.
// Backends upload it on first use and again whenever its revision changes. A texture that can fetch
// its pixels again (one decoded from a file) lets a backend release them once uploaded, so an image is
// not held twice; they come back from the source when something needs them again (another renderer, an
// upload that was dropped). Whoever reads the pixels themselves asks for them with ensurePixels(), or
// keeps them with setKeepPixels(true).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Empty while released; ensurePixels() brings them back.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // Fetches released pixels again from the source; false when there is no source or it failed.
    bool ensurePixels() const;
    // Where released pixels come back from: RGBA bytes of this texture's size (anything else fails).
    void setPixelSource(std::function<std::vector<uint8_t>()> source) { source_ = std::move(source); }
    // Keeps the pixels in memory even where a backend could release them.
    void setKeepPixels(bool keep) { keepPixels_ = keep; }
    // Releases the pixels when they can come back from the source and nothing asked to keep them;
    // answers whether it did. Done by a backend after an upload.
    bool releasePixels() const;
    // Bytes of pixels held in memory by every texture of the process.
    static std::size_t pixelBytesHeld();
    // Told (on the main thread) when a texture is destroyed, so a backend frees its upload at once.
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void textureDestroyed(uint64_t id) = 0;
    };
    static void addObserver(Observer* observer);
    static void removeObserver(Observer* observer);
    // Process-unique, never reused; backends key their uploads on it.
    uint64_t id() const { return id_; }
    uint32_t revision() const { return revision_; }
    // Replaces the pixels (and size) and bumps the revision.
    bool update(int width, int height, std::vector<uint8_t> rgba);

    // The path this texture was loaded from, empty for generated ones.
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    ~Texture() override;

  private:
    Texture();
    void setPixels(std::vector<uint8_t> rgba) const;
    int width_ = 0;
    int height_ = 0;
    // Mutable: released and fetched again behind a const texture (what render commands point at).
    mutable std::vector<uint8_t> pixels_;
    std::function<std::vector<uint8_t>()> source_;
    bool keepPixels_ = false;
    uint64_t id_;
    uint32_t revision_ = 0;
    std::string path_;
};

} // namespace engine
