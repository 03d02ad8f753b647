/*
 * Loads image files into textures and shares one texture per resolved path. One map holds the
 * textures by path, another remembers which path a name led to, so a repeated request skips the
 * file lookup. When the lookup generation of FileUtils changes, only the remembered names are
 * dropped: a name may now lead to another file, while loaded textures stay.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (pathsGeneration_ != FileUtils::shared().lookupGeneration()) {
        paths_.clear();
        pathsGeneration_ = FileUtils::shared().lookupGeneration();
    }
    if (auto known = paths_.find(name); known != paths_.end()) {
        if (auto it = textures_.find(known->second); it != textures_.end()) {
            return it->second.get();
        }
    }
    std::string path = resolveAssetPath(name);
    if (path.empty()) {
        logWarning("texture: file not found: " + name);
        return nullptr;
    }
    // Different names can resolve to one path; the later name joins the existing texture.
    if (auto it = textures_.find(path); it != textures_.end()) {
        paths_[name] = path;
        return it->second.get();
    }
    // A failed decode leaves nothing in either map, so the next request tries the file again.
    auto image = Image::decodeFile(path);
    if (!image) {
        return nullptr;
    }
    Texture* texture = Texture::createWithPixels(image->width, image->height, std::move(image->rgba));
    if (texture == nullptr) {
        return nullptr;
    }
    texture->setPath(path);
    // Once uploaded, the pixels may go: the file gives them back if they are needed again.
    texture->setPixelSource([path] {
        auto again = Image::decodeFile(path);
        return again ? std::move(again->rgba) : std::vector<uint8_t>{};
    });
    textures_[path] = texture;
    paths_[name] = path;
    return texture;
}

// Accepts a full path or a name, and does not load anything.
Texture* TextureCache::textureForKey(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second.get();
    }
    auto it = textures_.find(resolveAssetPath(name));
    return it != textures_.end() ? it->second.get() : nullptr;
}

void TextureCache::forgetNamesOf(const std::string& path) {
    std::erase_if(paths_, [&](const auto& entry) { return entry.second == path; });
}

void TextureCache::removeTextureForKey(const std::string& name) {
    const std::string path = textures_.count(name) != 0 ? name : resolveAssetPath(name);
    textures_.erase(path);
    forgetNamesOf(path);
    // The name may be remembered under a path it no longer resolves to, which the call above would
    // miss.
    paths_.erase(name);
}

std::size_t TextureCache::removeUnusedTextures() {
    std::size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() <= 1) {
            // Must precede the erase, because the path is passed by reference to the key inside
            // the entry.
            forgetNamesOf(it->first);
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    paths_.clear();
}

} // namespace engine
