/*
 * Turns a piece of text with its style into a texture and keeps the result, so an equal request
 * gets the same texture back. A request packs its inputs into a byte key and looks that up in an
 * index over a list ordered by last use. On a miss it renders, puts the new entry at the front and
 * trims from there towards the old end. The index holds iterators into the list, so the two must
 * change together.
 */
#include "engine/assets/TextImageCache.h"

#include "engine/assets/TextRasterizer.h"

#include <cstring>

namespace engine {

TextImageCache& TextImageCache::shared() {
    static TextImageCache cache;
    return cache;
}

std::string TextImageCache::keyFor(const std::string& text, const TextLayout& layout, const TextStyle& style,
                                   float scale) {
    // Everything the rasteriser reads: the font actually used, the style's drawing fields, the scale,
    // and the text (last, since it may hold any byte).
    std::string key;
    key.reserve(48 + layout.fontPath().size() + text.size());
    // Values go in as raw bytes of fixed size, so no separators are needed between them. Floats
    // match by bit pattern: 0.0 and -0.0 make two keys, which costs a second render and nothing
    // else.
    auto add = [&key](const auto& value) {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        key.append(bytes, sizeof value);
    };
    for (float f :
         {style.fontSize, style.maxLineWidth, style.dimensions.width, style.dimensions.height, scale}) {
        add(f);
    }
    add(style.outlineWidth);
    for (const Color4B& c : {style.color, style.outlineColor}) {
        key.append(
            {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    }
    key.append({static_cast<char>(style.underline ? 1 : 0), static_cast<char>(style.hAlign),
                static_cast<char>(style.vAlign)});
    key += layout.fontPath();
    // Ends the path, so that path "a" with text "bc" and path "ab" with text "c" get different
    // keys.
    key += '\0';
    key += text;
    return key;
}

TextImageCache::Image TextImageCache::image(const std::string& text, const TextLayout& layout,
                                            const TextStyle& style, float scale) {
    std::string key = keyFor(text, layout, style, scale);
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        // Moving a node within the list keeps its iterator valid, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return {found->second->texture.get(), found->second->scale};
    }
    Entry entry{std::move(key), nullptr, scale};
    // A failed render is stored too, with a null texture and the requested scale, so the same
    // request does not try again while its entry lasts.
    if (auto rendered = TextRasterizer::render(layout, style, scale, &entry.scale)) {
        entry.texture =
            Texture::createWithPixels(rendered->width, rendered->height, std::move(rendered->rgba));
        if (entry.texture) {
            // Drawn again from the same text if the pixels were released after an upload.
            entry.texture->setPixelSource([text, layout, style, scale] {
                auto again = TextRasterizer::render(layout, style, scale);
                return again ? std::move(again->rgba) : std::vector<uint8_t>{};
            });
        }
    }
    entries_.push_front(std::move(entry));
    byKey_[entries_.front().key] = entries_.begin();
    const Image result{entries_.front().texture.get(), entries_.front().scale};
    trim();
    return result;
}

void TextImageCache::trim() {
    // The newest entry is never dropped here: its caller is about to take it.
    std::size_t unused = 0;
    for (auto it = std::next(entries_.begin()); it != entries_.end();) {
        const bool held = it->texture && it->texture->referenceCount() > 1;
        // One reference is the cache's own. Counting from the second newest entry, the first
        // kUnusedKept unused ones stay and older unused ones go; held textures are not counted.
        if (!held && ++unused > kUnusedKept) {
            // The index goes first: the key belongs to the entry that the next line destroys.
            byKey_.erase(it->key);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Unlike trim, this may drop the newest entry as well, so a texture from image() must be retained
// by its user before this runs.
void TextImageCache::removeUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->texture || it->texture->referenceCount() <= 1) {
            byKey_.erase(it->key);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
