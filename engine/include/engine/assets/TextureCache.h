// Textures loaded from image files, kept by full path so that each file is decoded once per run.
// Names resolve through FileUtils' search paths; absolute paths (downloaded pictures) are used as
// they are.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace engine {

class TextureCache {
  public:
    static TextureCache& shared();

    // The cached texture for the file, loading it on first use; null (with a message) when the file
    // is missing or does not decode. The cache holds one reference; the texture is not autoreleased
    // again, so callers retain it when they keep it.
    Texture* addImage(const std::string& name);
    // Already-loaded texture for a name or full path, without loading; null when absent.
    Texture* textureForKey(const std::string& name) const;
    // Drops the cache's hold on one file's texture (a downloaded picture that was replaced).
    void removeTextureForKey(const std::string& name);
    // Drops the textures nothing but the cache holds (no sprite, frame or label uses them), as when a
    // scene was left; answers how many.
    std::size_t removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    void forgetNamesOf(const std::string& path);

    std::map<std::string, RefPtr<Texture>> textures_;
    // Names already resolved to a cached texture's path, so asking again costs no look along the
    // search paths; valid for one FileUtils lookup generation.
    std::map<std::string, std::string> paths_;
    unsigned pathsGeneration_ = 0;
};

} // namespace engine
