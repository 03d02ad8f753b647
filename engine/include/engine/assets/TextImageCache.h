// The images of text, shared: labels with the same text in the same style at the same scale draw one
// image, rasterised once. An image stays while a label shows it; of those no label shows, the most
// recently used few are kept, so a label that comes back (a coin amount, a countdown's digits) finds
// its image again. The images are never changed in place: a label whose text or style changes takes
// another one.
#pragma once

#include "engine/assets/TextLayout.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace engine {

class TextImageCache {
  public:
    static TextImageCache& shared();
    // Images no label shows that are kept for later.
    static constexpr std::size_t kUnusedKept = 64;

    struct Image {
        Texture* texture = nullptr; // null when there is nothing to draw (empty box, no font)
        float scale = 1;            // pixels per point it was rasterised at
    };
    // The image of `text`, laid out as `layout` in `style`, at `scale`, rasterised on first use. The
    // texture is the cache's; a caller that keeps it retains it.
    Image image(const std::string& text, const TextLayout& layout, const TextStyle& style, float scale);

    std::size_t size() const { return entries_.size(); }
    // Drops every image no one else holds.
    void removeUnused();

  private:
    struct Entry {
        std::string key;
        RefPtr<Texture> texture;
        float scale = 1;
    };
    static std::string keyFor(const std::string& text, const TextLayout& layout, const TextStyle& style,
                              float scale);
    void trim();

    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
};

} // namespace engine
