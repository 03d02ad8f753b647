/*
 * Draws a frame's render commands with an SDL_Renderer. Between beginFrame and endFrame, submit
 * sends each command either to the triangle path or to the clip stack; triangles are checked,
 * turned from world units into pixels, given a blend mode and passed to SDL as geometry, or as
 * plain fills on a software renderer. Textures are uploaded when first drawn and cached by id and
 * revision, and the cache gives them up when the Texture dies, changes size or stays idle too
 * long. Support for custom blend modes is probed once per blend function and remembered.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
        return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
        return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha:
        return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// Key for customSupport_: src sits above the low eight bits and dst within them, so src value 1
// with dst value 3 gives 0x103. Two functions get different keys as long as dst stays below 256.
std::uint32_t packBlend(const BlendFunc& b) {
    return static_cast<std::uint32_t>(b.src) << 8 | static_cast<std::uint32_t>(b.dst);
}

// Like a GPU's single blend function: the same factors for colour and alpha.
SDL_BlendMode composed(const BlendFunc& b) {
    return SDL_ComposeCustomBlendMode(sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD,
                                      sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
}

// Pixels per row and rows must fit an SDL texture of this renderer.
bool fitsRenderer(SDL_Renderer* renderer, int w, int h) {
    SDL_RendererInfo info;
    // When the limits cannot be read, the size is let through and SDL_CreateTexture decides. A
    // limit of 0 likewise counts as no limit.
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return true;
    }
    return (info.max_texture_width == 0 || w <= info.max_texture_width) &&
           (info.max_texture_height == 0 || h <= info.max_texture_height);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // Only a software renderer takes the rectangle shortcut in drawTriangles; if the query fails,
    // the general geometry path is used.
    fastRectangles_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // From here on textureDestroyed is called back with the id of a dying Texture, so this object
    // must stay at its address until the destructor unregisters it.
    Texture::addObserver(this);
}

// Drops the upload of a Texture that is going away. An id that was never drawn is simply not
// found, and an entry may hold null after a failed upload.
void SdlRenderer::textureDestroyed(uint64_t id) {
    if (auto it = uploads_.find(id); it != uploads_.end()) {
        if (it->second.texture != nullptr) {
            SDL_DestroyTexture(it->second.texture);
        }
        uploads_.erase(it);
    }
}

SdlRenderer::~SdlRenderer() {
    // Unregistering comes first, so no callback can erase from uploads_ while the loop walks it.
    Texture::removeObserver(this);
    for (auto& [id, upload] : uploads_) {
        if (upload.texture != nullptr) {
            SDL_DestroyTexture(upload.texture);
        }
    }
}

// Finds the built-in SDL mode that equals a blend function, or -1 when there is none; the int
// return type leaves room for that -1.
int SdlRenderer::standardModeFor(const BlendFunc& b) {
    using F = BlendFactor;
    if (b == BlendFunc::alphaBlend()) {
        return SDL_BLENDMODE_BLEND;
    }
    if (b == BlendFunc::opaque()) {
        return SDL_BLENDMODE_NONE;
    }
    if (b == BlendFunc::additive()) {
        return SDL_BLENDMODE_ADD;
    }
    // Both spellings of a multiply give the same colour: src * dst + dst * 0 equals src * 0 + dst
    // * src.
    if ((b.src == F::DstColor && b.dst == F::Zero) || (b.src == F::Zero && b.dst == F::SrcColor)) {
        return SDL_BLENDMODE_MOD;
    }
    return -1;
}

// Picks the closest built-in mode for a renderer without custom ones. The order of the tests
// decides the overlaps: DstColor/One meets the first test and is added, although its source factor
// alone would make it a multiply.
int SdlRenderer::fallbackModeFor(const BlendFunc& b) {
    using F = BlendFactor;
    if (int standard = standardModeFor(b); standard >= 0) {
        return standard;
    }
    if (b.dst == F::One) {
        return SDL_BLENDMODE_ADD; // glows and light sweeps: brightening, never darkening
    }
    if (b.src == F::DstColor || b.dst == F::SrcColor) {
        return SDL_BLENDMODE_MOD; // multiplying shadows
    }
    if (b.dst == F::Zero) {
        return SDL_BLENDMODE_NONE; // the source replaces what is there
    }
    return SDL_BLENDMODE_BLEND; // premultiplied and other "over" variants
}

// Chooses the SDL mode for a blend function: an exact standard mode first, then the composed one
// if the renderer takes it, then the nearest standard one. The optional path reports which of the
// three was used.
SDL_BlendMode SdlRenderer::modeFor(const BlendFunc& blend, BlendPath* path) {
    if (int standard = standardModeFor(blend); standard >= 0) {
        if (path != nullptr) {
            *path = BlendPath::Standard;
        }
        return static_cast<SDL_BlendMode>(standard);
    }
    const SDL_BlendMode custom = composed(blend);
    auto found = customSupport_.find(packBlend(blend));
    if (found == customSupport_.end()) {
        // Probing through the draw blend mode asks the renderer the same question textures do.
        SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
        // The probe changes the renderer's draw state, so the earlier mode is read first and put
        // back afterwards.
        SDL_GetRenderDrawBlendMode(renderer_, &previous);
        const bool supported = SDL_SetRenderDrawBlendMode(renderer_, custom) == 0;
        SDL_SetRenderDrawBlendMode(renderer_, previous);
        // Remembering the answer keeps later draws from probing again and makes the message below
        // appear once per blend function.
        found = customSupport_.emplace(packBlend(blend), supported).first;
        if (!supported) {
            logInfo("SdlRenderer: this renderer has no custom blend modes; blend function " +
                    std::to_string(static_cast<int>(blend.src)) + "/" +
                    std::to_string(static_cast<int>(blend.dst)) + " is drawn with the nearest standard mode");
        }
    }
    if (path != nullptr) {
        *path = found->second ? BlendPath::Custom : BlendPath::Fallback;
    }
    return found->second ? custom : static_cast<SDL_BlendMode>(fallbackModeFor(blend));
}

// Runs the same choice as a real draw, so asking about a new non-standard function also probes the
// renderer and caches the answer.
SdlRenderer::BlendPath SdlRenderer::blendPath(const BlendFunc& blend) {
    BlendPath path = BlendPath::Standard;
    modeFor(blend, &path);
    return path;
}

// Must come before any submit: worldToPixel reads the origin, scale and height stored here, and
// the increased frame number is the clock by which uploads age. Clips left from a frame that was
// never ended are dropped.
void SdlRenderer::beginFrame(const FrameInfo& frame) {
    frame_ = frame;
    ++frameNumber_;
    inFrame_ = true;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::submit(const RenderCommand& command) {
    // Commands outside a frame are ignored, since there is no current view to place them with.
    if (!inFrame_) {
        return;
    }
    if (const auto* triangles = std::get_if<TrianglesCommand>(&command)) {
        drawTriangles(*triangles);
    } else if (const auto* clip = std::get_if<ClipBeginCommand>(&command)) {
        pushClip(clip->worldRect);
    } else {
        popClip();
    }
}

// Closes the frame: clears leftover clips, hands SDL's batched drawing over and then frees idle
// uploads. It does not present the picture.
void SdlRenderer::endFrame() {
    if (!clips_.empty()) {
        logWarning("SdlRenderer: a frame ended with " + std::to_string(clips_.size()) +
                   " clip(s) still open");
        clips_.clear();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    inFrame_ = false;
    // A Texture that is gone is never drawn again (ids are not reused); free what has been idle.
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // An upload last used in frame 10 goes at the end of the first frame numbered above 10 +
        // kIdleFramesBeforeFree. If its Texture is drawn later, textureFor uploads it again.
        if (frameNumber_ - it->second.lastUsedFrame > kIdleFramesBeforeFree) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

// World y grows upwards and pixel y downwards, hence the subtraction from the frame height. With
// origin (0, 0), scale 2 and height 600, world (10, 50) becomes pixel (20, 500).
Vec2 SdlRenderer::worldToPixel(Vec2 world) const {
    return {(world.x - frame_.visibleOrigin.x) * frame_.scale,
            frame_.framePixels.height - (world.y - frame_.visibleOrigin.y) * frame_.scale};
}

// Reports the innermost clip, already cut by those around it. Without a clip it returns false and
// leaves the outputs untouched; an empty clip still returns true, with a width or height of 0.
bool SdlRenderer::activeClip(int& x, int& y, int& w, int& h) const {
    if (clips_.empty()) {
        return false;
    }
    const PixelRect& r = clips_.back();
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
    return true;
}

// Returns the SDL texture holding this revision's pixels, or null when it must not be drawn. A
// matching revision is returned at once; otherwise the old SDL texture is refilled if the size is
// unchanged and replaced if it differs.
SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    auto it = uploads_.find(texture.id());
    if (it != uploads_.end() && it->second.revision == texture.revision()) {
        // A failed upload stays failed (null) until the texture changes: reported once, not every frame.
        it->second.lastUsedFrame = frameNumber_;
        return it->second.texture;
    }
    const int w = texture.pixelsWide();
    const int h = texture.pixelsHigh();
    if (it != uploads_.end()) {
        // The sizes start at 0 so that an entry whose upload failed does not match the new size;
        // it is erased and creation is tried again.
        int oldW = 0, oldH = 0;
        if (it->second.texture != nullptr) {
            SDL_QueryTexture(it->second.texture, nullptr, nullptr, &oldW, &oldH);
        }
        if (oldW != w || oldH != h) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            uploads_.erase(it);
            it = uploads_.end();
        }
    }
    if (it == uploads_.end()) {
        SDL_Texture* created = nullptr;
        if (!fitsRenderer(renderer_, w, h)) {
            logError("SdlRenderer: texture " + std::to_string(w) + "x" + std::to_string(h) +
                     " is larger than this renderer allows; not drawn");
        } else if ((created = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                w, h)) == nullptr) {
            logError(std::string("SdlRenderer: cannot create a texture: ") + SDL_GetError());
        } else {
            SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
        }
        // A failed creation is stored too, as null. Revision 0 is only a placeholder, overwritten
        // before the method returns.
        it = uploads_.emplace(texture.id(), Upload{created, 0, 0}).first;
    }
    if (it->second.texture != nullptr) {
        // The pixels may have been released after an earlier upload, so they must be brought back
        // before pixels() is read.
        if (!texture.ensurePixels()) {
            logError("SdlRenderer: the pixels of texture " + texture.path() +
                     " cannot be read again; not drawn");
            SDL_DestroyTexture(it->second.texture);
            it->second.texture = nullptr;
        } else if (SDL_UpdateTexture(it->second.texture, nullptr, texture.pixels().data(), w * 4) != 0) {
            logError(std::string("SdlRenderer: cannot upload a texture: ") + SDL_GetError());
        } else {
            texture.releasePixels(); // the upload is the copy now
        }
    }
    // The revision is recorded on failure as well; that is what makes the early return above hold
    // back further attempts.
    it->second.revision = texture.revision();
    it->second.lastUsedFrame = frameNumber_;
    return it->second.texture;
}

// Checks a mesh, fetches its texture, fills scratch_ with pixel positions, sets the blend mode and
// draws. Each early return leaves the mesh undrawn without disturbing the frame.
void SdlRenderer::drawTriangles(const TrianglesCommand& command) {
    if (command.vertices.empty() || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) {
        return; // nothing to draw, or clipped away entirely
    }
    const std::size_t count = command.vertices.size();
    // Without indices the vertices are taken three at a time, so 7 vertices are refused. With
    // indices each must be below the vertex count: index 4 into 4 vertices would read past
    // scratch_.
    if (command.indices.empty() ? count % 3 != 0
                                : std::any_of(command.indices.begin(), command.indices.end(),
                                              [count](uint16_t i) { return i >= count; })) {
        if (!warnedBadIndices_) {
            warnedBadIndices_ = true; // a faulty mesh comes back every frame: said once
            logWarning("SdlRenderer: triangles with indices outside their vertices; not drawn");
        }
        return;
    }
    SDL_Texture* texture = nullptr;
    if (command.texture != nullptr) {
        texture = textureFor(*command.texture);
        if (texture == nullptr) {
            return;
        }
    }
    // Reused from call to call to spare allocations. The size is exactly this mesh's vertex count,
    // which fillAxisRectangle relies on.
    scratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = command.vertices[i];
        const Vec2 p = worldToPixel(v.position);
        scratch_[i].position = {p.x, p.y};
        scratch_[i].tex_coord = {v.texCoord.x, v.texCoord.y};
        scratch_[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    }
    const SDL_BlendMode mode = modeFor(command.blend);
    // SDL takes the mode from the texture for textured geometry and from the draw state otherwise.
    // It is set on every draw because one texture may be drawn with different blend functions.
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        // The shortcut ignores textures, so it is tried only without one. When it returns false it
        // has drawn nothing, and the geometry call below does the work.
        if (fastRectangles_ && fillAxisRectangle(command)) {
            return;
        }
    }
    // SDL reads positions, colours and texture coordinates as three separate streams; here all of
    // them step through the same array, one SDL_Vertex at a time.
    const SDL_Vertex* v = scratch_.data();
    const int stride = static_cast<int>(sizeof(SDL_Vertex));
    const void* indices = command.indices.empty() ? nullptr : command.indices.data();
    const int indexCount = static_cast<int>(command.indices.size());
    if (SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, stride, &v->color, stride,
                              texture != nullptr ? &v->tex_coord.x : nullptr, stride, static_cast<int>(count),
                              indices, indexCount, indices != nullptr ? 2 : 0) != 0) {
        if (!warnedDrawFailure_) {
            warnedDrawFailure_ = true;
            logWarning(std::string("SdlRenderer: drawing failed: ") + SDL_GetError());
        }
    }
}

// Recognises a plain rectangle and draws it with SDL fills. It first proves the shape from the
// corner positions and the two triangles, then the colouring, and only then touches the renderer,
// so false always means that nothing was drawn. It expects scratch_ and the blend mode as
// drawTriangles has just set them.
bool SdlRenderer::fillAxisRectangle(const TrianglesCommand& command) {
    // Four corners of an axis-aligned rectangle (in pixels) split into two triangles along a diagonal.
    if (scratch_.size() != 4 || command.indices.size() != 6) {
        return false;
    }
    // Gathers the distinct x and y values, starting from vertex 0. Corners (0,0), (100,0),
    // (100,50), (0,50) give xs {0, 100} and ys {0, 50}; a third value on either axis means a
    // different shape.
    float xs[2] = {scratch_[0].position.x, 0}, ys[2] = {scratch_[0].position.y, 0};
    int nx = 1, ny = 1;
    // Coordinates less than a thousandth of a pixel apart count as equal, which absorbs float
    // rounding from worldToPixel.
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    for (const SDL_Vertex& v : scratch_) {
        if (!same(v.position.x, xs[0]) && (nx == 1 || !same(v.position.x, xs[1]))) {
            if (nx == 2) {
                return false;
            }
            xs[nx++] = v.position.x;
        }
        if (!same(v.position.y, ys[0]) && (ny == 1 || !same(v.position.y, ys[1]))) {
            if (ny == 2) {
                return false;
            }
            ys[ny++] = v.position.y;
        }
    }
    // A single value on an axis means no width or no height. Past this point the sides differ by
    // at least the tolerance, so the gradient divisions below never divide by zero.
    if (nx != 2 || ny != 2) {
        return false;
    }
    // Counts how many triangles use each corner: indices 0,1,2 and 0,2,3 give 2,1,2,1, so corners
    // 0 and 2 form the diagonal. The indices are below 4 because drawTriangles has checked them
    // against the vertex count.
    int cornerCount[4] = {0, 0, 0, 0};
    for (int t = 0; t < 2; ++t) {
        const uint16_t a = command.indices[t * 3], b = command.indices[t * 3 + 1],
                       c = command.indices[t * 3 + 2];
        if (a == b || b == c || a == c) {
            return false;
        }
        ++cornerCount[a], ++cornerCount[b], ++cornerCount[c];
    }
    // The two corners both triangles use must be opposite: then the triangles cover the rectangle.
    int shared[2], n = 0;
    for (int i = 0; i < 4; ++i) {
        if (cornerCount[i] == 0) {
            return false;
        }
        if (cornerCount[i] == 2) {
            shared[n++] = i;
        }
    }
    if (n != 2) {
        return false;
    }
    const SDL_FPoint& p = scratch_[shared[0]].position;
    const SDL_FPoint& q = scratch_[shared[1]].position;
    // Ends of a diagonal differ in both x and y. If they shared one, the triangles would meet
    // along a side, overlap, and leave part of the rectangle bare.
    if (same(p.x, q.x) || same(p.y, q.y)) {
        return false;
    }
    const float left = std::min(xs[0], xs[1]), right = std::max(xs[0], xs[1]);
    const float top = std::min(ys[0], ys[1]), bottom = std::max(ys[0], ys[1]);
    // The colour may change along one axis only (a solid layer, or a gradient across or down).
    const SDL_Vertex* tl = nullptr;
    const SDL_Vertex* tr = nullptr;
    const SDL_Vertex* bl = nullptr;
    for (const SDL_Vertex& v : scratch_) {
        const bool isLeft = same(v.position.x, left), isTop = same(v.position.y, top);
        if (isLeft && isTop) {
            tl = &v;
        } else if (!isLeft && isTop) {
            tr = &v;
        } else if (isLeft && !isTop) {
            bl = &v;
        }
    }
    const SDL_Vertex* br = nullptr;
    for (const SDL_Vertex& v : scratch_) {
        if (&v != tl && &v != tr && &v != bl) {
            br = &v;
        }
    }
    if (tl == nullptr || tr == nullptr || bl == nullptr || br == nullptr) {
        return false;
    }
    auto eq = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Uniform rows allow a gradient down, uniform columns a gradient across, and both together
    // mean one solid colour. Any other colouring goes back to the general path.
    const bool rowsUniform = eq(tl->color, tr->color) && eq(bl->color, br->color);
    const bool columnsUniform = eq(tl->color, bl->color) && eq(tr->color, br->color);
    if (!rowsUniform && !columnsUniform) {
        return false;
    }
    // Pixels whose centres lie inside, as the triangle rasteriser fills them.
    const int x0 = static_cast<int>(std::ceil(left - 0.5f)), x1 = static_cast<int>(std::ceil(right - 0.5f));
    const int y0 = static_cast<int>(std::ceil(top - 0.5f)), y1 = static_cast<int>(std::ceil(bottom - 0.5f));
    auto mix = [](SDL_Color a, SDL_Color b, float t) {
        // The difference is taken as int, so a falling channel works too: from 200 to 100 at t
        // 0.25 gives 175.
        auto lerp = [t](Uint8 u, Uint8 v) { return static_cast<Uint8>(std::lround(u + (v - u) * t)); };
        return SDL_Color{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
    };
    // These fills blend with the draw blend mode that drawTriangles set just before the call.
    if (rowsUniform && columnsUniform) {
        SDL_SetRenderDrawColor(renderer_, tl->color.r, tl->color.g, tl->color.b, tl->color.a);
        SDL_Rect all{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRect(renderer_, &all);
    } else if (rowsUniform) {
        for (int y = y0; y < y1; ++y) {
            // Each row takes the colour at its centre: with top 0 and bottom 4, row 0 gets t =
            // 0.125 and row 3 gets 0.875.
            const float t = std::clamp((y + 0.5f - top) / (bottom - top), 0.0f, 1.0f);
            const SDL_Color c = mix(tl->color, bl->color, t);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_Rect row{x0, y, x1 - x0, 1};
            SDL_RenderFillRect(renderer_, &row);
        }
    } else {
        // The same across, one column at a time; the top corners suffice because each column has a
        // single colour.
        for (int x = x0; x < x1; ++x) {
            const float t = std::clamp((x + 0.5f - left) / (right - left), 0.0f, 1.0f);
            const SDL_Color c = mix(tl->color, tr->color, t);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_Rect column{x, y0, 1, y1 - y0};
            SDL_RenderFillRect(renderer_, &column);
        }
    }
    return true;
}

// Adds a clip cut down to the one around it. Every stack entry is therefore the full effective
// clip, and popping needs no recalculation.
void SdlRenderer::pushClip(const Rect& worldRect) {
    // Outward rounding keeps an edge pixel that the rectangle covers in part.
    const Vec2 topLeft = worldToPixel({worldRect.minX(), worldRect.maxY()});
    const Vec2 bottomRight = worldToPixel({worldRect.maxX(), worldRect.minY()});
    // The small offset stops rounding noise from adding a pixel row or column: a left edge at
    // 9.9995 gives 10 rather than 9, while 9.5 still gives 9.
    const int x0 = static_cast<int>(std::floor(topLeft.x + 1e-3f));
    const int y0 = static_cast<int>(std::floor(topLeft.y + 1e-3f));
    const int x1 = static_cast<int>(std::ceil(bottomRight.x - 1e-3f));
    const int y1 = static_cast<int>(std::ceil(bottomRight.y - 1e-3f));
    PixelRect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        const int ix0 = std::max(r.x, outer.x);
        const int iy0 = std::max(r.y, outer.y);
        const int ix1 = std::min(r.x + r.w, outer.x + outer.w);
        const int iy1 = std::min(r.y + r.h, outer.y + outer.h);
        // Rectangles that do not meet end up empty, not negative: an outer clip of 0 to 100 and an
        // inner one of 150 to 200 give a width of max(0, 100 - 150) = 0. Clips nested in an empty
        // one stay empty.
        r = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    }
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        logWarning("SdlRenderer: clip end without a clip begin; ignored");
        return;
    }
    clips_.pop_back();
    applyClip();
}

// Brings SDL's clip in line with the top of the stack after a push or pop. For an empty clip SDL
// keeps its previous rectangle until a later pop sets the right one.
void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& r = clips_.back();
    if (r.w <= 0 || r.h <= 0) {
        return; // drawTriangles skips everything while an empty clip is active
    }
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

} // namespace engine
