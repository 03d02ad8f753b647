/*
 * Holds a texture's RGBA pixels, which can be dropped and fetched again through source_ when there
 * is one. Pixel changes go through setPixels, which keeps a byte total over all textures in step.
 * Observers, shared by all textures, hear the id of each one destroyed.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
// Starting at 1 leaves 0 free, which CommandQueue writes for a command without a texture.
std::atomic<uint64_t> nextTextureId{1};
std::atomic<std::size_t> pixelBytes{0};
std::vector<Texture::Observer*>& observers() {
    static std::vector<Texture::Observer*> all;
    return all;
}
bool validPixels(int width, int height, const std::vector<uint8_t>& rgba) {
    // Four bytes per pixel, so 2 by 3 needs exactly 24. The cast comes first so that the product
    // is computed in size_t.
    return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}
} // namespace

Texture::Texture() : id_(nextTextureId++) {}

Texture::~Texture() {
    pixelBytes -= pixels_.size();
    for (Observer* observer : observers()) {
        observer->textureDestroyed(id_);
    }
}

void Texture::addObserver(Observer* observer) {
    observers().push_back(observer);
}

void Texture::removeObserver(Observer* observer) {
    std::erase(observers(), observer);
}

std::size_t Texture::pixelBytesHeld() {
    return pixelBytes;
}

void Texture::setPixels(std::vector<uint8_t> rgba) const {
    pixelBytes -= pixels_.size();
    pixels_ = std::move(rgba);
    pixelBytes += pixels_.size();
}

bool Texture::ensurePixels() const {
    if (!pixels_.empty()) {
        return true;
    }
    if (!source_) {
        return false;
    }
    std::vector<uint8_t> rgba = source_();
    // The reloaded image must still have the recorded size; otherwise the texture stays without
    // pixels.
    if (!validPixels(width_, height_, rgba)) {
        return false;
    }
    setPixels(std::move(rgba));
    return true;
}

bool Texture::releasePixels() const {
    // Without a source the pixels could not be brought back by ensurePixels.
    if (!source_ || keepPixels_ || pixels_.empty()) {
        return false;
    }
    setPixels({});
    pixels_.shrink_to_fit();
    return true;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (!validPixels(width, height, rgba)) {
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->setPixels(std::move(rgba));
    texture->autorelease();
    return texture;
}

bool Texture::update(int width, int height, std::vector<uint8_t> rgba) {
    if (!validPixels(width, height, rgba)) {
        return false;
    }
    width_ = width;
    height_ = height;
    setPixels(std::move(rgba));
    ++revision_;
    return true;
}

} // namespace engine
