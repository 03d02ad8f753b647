/*
 * Turns image files into textures and keeps each one in a map under its resolved path. Asking
 * again for the same file, even by another name that resolves to it, returns the texture already
 * held. Lookup and removal first try their argument as a literal key and resolve it only on a
 * miss, so both the full path and the original name work.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    std::string path = resolveAssetPath(name);
    if (path.empty()) {
        logWarning("texture: file not found: " + name);
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second.get();
    }
    // A failed decode leaves no entry behind, so the next request for this name tries the file
    // again.
    auto image = Image::decodeFile(path);
    if (!image) {
        return nullptr;
    }
    Texture* texture = Texture::createWithPixels(image->width, image->height, std::move(image->rgba));
    if (texture == nullptr) {
        return nullptr;
    }
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second.get();
    }
    auto it = textures_.find(resolveAssetPath(name));
    return it != textures_.end() ? it->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(name) == 0) {
        textures_.erase(resolveAssetPath(name));
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace engine
