/*
 * Holds RGBA images whose byte count must match their size, and gives each Texture its own id;
 * update raises a revision so that SdlRenderer::textureFor knows when to upload again.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};
bool validPixels(int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast comes first so that the product is computed in size_t; 20000 x 30000 x 4 would
    // overflow an int.
    return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}
} // namespace

Texture::Texture() : id_(nextTextureId++) {}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (!validPixels(width, height, rgba)) {
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->autorelease();
    return texture;
}

bool Texture::update(int width, int height, std::vector<uint8_t> rgba) {
    if (!validPixels(width, height, rgba)) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++revision_;
    return true;
}

} // namespace engine
