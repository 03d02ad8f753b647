// Draws the engine's render commands with an SDL2 renderer (a window's or an off-screen one):
// textured triangles through SDL_RenderGeometry with per-vertex colour and opacity, blend functions as
// SDL blend modes, and clip rectangles (nested ones intersect). World space is design points with y
// up; the frame's FrameInfo maps it to pixels with y down. Textures are uploaded once per Texture id
// and again when the texture's revision changes; an upload goes with its texture, or after a while
// unused.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer, private Texture::Observer {
  public:
    // How a blend function reaches the SDL renderer.
    enum class BlendPath {
        Standard, // one of SDL's own modes is exactly this function
        Custom,   // a composed custom mode (the renderer supports it)
        Fallback, // the renderer has no custom modes: the nearest standard mode
    };

    // The renderer is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const FrameInfo& frame) override;
    void submit(const RenderCommand& command) override;
    void endFrame() override;

    // The colour each frame starts from.
    void setClearColor(const Color4B& color) { clear_ = color; }

    // World (design points, y up) to pixels (y down) for the current frame.
    Vec2 worldToPixel(Vec2 world) const;
    // The clip rectangle in pixels now active; false when no clip is active.
    bool activeClip(int& x, int& y, int& w, int& h) const;

    // How this renderer draws the blend function.
    BlendPath blendPath(const BlendFunc& blend);
    std::size_t uploadedTextureCount() const { return uploads_.size(); }
    // Frames an upload may stay unused before it is freed (the Texture may be gone by then).
    static constexpr std::uint64_t kIdleFramesBeforeFree = 600;

    // On the software renderer, untextured axis-aligned rectangles whose colour changes along one axis
    // at most (colour layers, straight gradients) are filled row by row instead of rasterised as
    // triangles, which is many times faster there and fills the same pixels. On by default for a
    // software renderer; tests turn it off to compare.
    void setFastRectangles(bool on) { fastRectangles_ = on; }
    bool fastRectangles() const { return fastRectangles_; }

    // SDL's own mode that is exactly this function, or -1; public for tests.
    static int standardModeFor(const BlendFunc& blend);
    // The standard mode used when the renderer cannot compose custom ones.
    static int fallbackModeFor(const BlendFunc& blend);

  private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint32_t revision = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    SDL_Texture* textureFor(const Texture& texture);
    void textureDestroyed(uint64_t id) override;
    // The SDL mode to draw with, and how it was chosen.
    SDL_BlendMode modeFor(const BlendFunc& blend, BlendPath* path = nullptr);
    void drawTriangles(const TrianglesCommand& command);
    // The fast path above; false when the command is not such a rectangle.
    bool fillAxisRectangle(const TrianglesCommand& command);
    void pushClip(const Rect& worldRect);
    void popClip();
    void applyClip();

    SDL_Renderer* renderer_;
    FrameInfo frame_;
    Color4B clear_{0, 0, 0, 255};
    std::unordered_map<std::uint64_t, Upload> uploads_;
    std::unordered_map<std::uint32_t, bool> customSupport_; // by packed blend function
    std::vector<PixelRect> clips_;
    std::vector<SDL_Vertex> scratch_; // reused between commands
    std::uint64_t frameNumber_ = 0;
    bool inFrame_ = false;
    bool fastRectangles_ = false;
    bool warnedBadIndices_ = false;
    bool warnedDrawFailure_ = false;
};

} // namespace engine
