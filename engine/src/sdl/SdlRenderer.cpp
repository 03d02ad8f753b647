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
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return true;
    }
    return (info.max_texture_width == 0 || w <= info.max_texture_width) &&
           (info.max_texture_height == 0 || h <= info.max_texture_height);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, upload] : uploads_) {
        if (upload.texture != nullptr) {
            SDL_DestroyTexture(upload.texture);
        }
    }
}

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
    if ((b.src == F::DstColor && b.dst == F::Zero) || (b.src == F::Zero && b.dst == F::SrcColor)) {
        return SDL_BLENDMODE_MOD;
    }
    return -1;
}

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
        SDL_GetRenderDrawBlendMode(renderer_, &previous);
        const bool supported = SDL_SetRenderDrawBlendMode(renderer_, custom) == 0;
        SDL_SetRenderDrawBlendMode(renderer_, previous);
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

SdlRenderer::BlendPath SdlRenderer::blendPath(const BlendFunc& blend) {
    BlendPath path = BlendPath::Standard;
    modeFor(blend, &path);
    return path;
}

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

Vec2 SdlRenderer::worldToPixel(Vec2 world) const {
    return {(world.x - frame_.visibleOrigin.x) * frame_.scale,
            frame_.framePixels.height - (world.y - frame_.visibleOrigin.y) * frame_.scale};
}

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
        it = uploads_.emplace(texture.id(), Upload{created, 0, 0}).first;
    }
    if (it->second.texture != nullptr &&
        SDL_UpdateTexture(it->second.texture, nullptr, texture.pixels().data(), w * 4) != 0) {
        logError(std::string("SdlRenderer: cannot upload a texture: ") + SDL_GetError());
    }
    it->second.revision = texture.revision();
    it->second.lastUsedFrame = frameNumber_;
    return it->second.texture;
}

void SdlRenderer::drawTriangles(const TrianglesCommand& command) {
    if (command.vertices.empty() || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) {
        return; // nothing to draw, or clipped away entirely
    }
    const std::size_t count = command.vertices.size();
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
    scratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = command.vertices[i];
        const Vec2 p = worldToPixel(v.position);
        scratch_[i].position = {p.x, p.y};
        scratch_[i].tex_coord = {v.texCoord.x, v.texCoord.y};
        scratch_[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    }
    const SDL_BlendMode mode = modeFor(command.blend);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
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

void SdlRenderer::pushClip(const Rect& worldRect) {
    // Outward rounding keeps an edge pixel that the rectangle covers in part.
    const Vec2 topLeft = worldToPixel({worldRect.minX(), worldRect.maxY()});
    const Vec2 bottomRight = worldToPixel({worldRect.maxX(), worldRect.minY()});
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
