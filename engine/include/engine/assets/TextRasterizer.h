// Draws laid-out text into RGBA pixels (straight alpha): the outline in its colour under the glyphs
// in theirs, each line placed by the style's alignment inside the box.
#pragma once

#include "engine/assets/Image.h"
#include "engine/assets/TextLayout.h"

#include <cstdint>
#include <optional>

namespace engine {

class TextRasterizer {
  public:
    // The largest image side rendered; longer text is rendered at a lower scale so it stays whole.
    static constexpr int kMaxPixels = 8192;
    // `scale` renders at scale × the layout's size (sharper text on dense screens), lowered as needed
    // to keep within kMaxPixels; `usedScale` receives the scale used. The image stands for the
    // layout's box. nullopt for an empty box or when no font could be opened.
    static std::optional<DecodedImage> render(const TextLayout& layout, const TextStyle& style,
                                              float scale = 1, float* usedScale = nullptr);
    // Images rendered by this process so far (main thread), so that a caller can see which frames
    // rasterised text.
    static std::uint64_t renderCount();
};

} // namespace engine
