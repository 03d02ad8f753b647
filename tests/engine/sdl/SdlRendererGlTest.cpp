// The renderer on SDL's OpenGL renderer (through the display-less "offscreen" video driver): custom
// blend modes are composed there instead of falling back. Skipped where no GL renderer can be made.
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::BlendFactor;
using engine::SdlRenderer;

class SdlRendererOnGl : public ::testing::Test {
  protected:
    void SetUp() override {
        // One window and renderer for the whole run, never torn down: unloading the GL driver would
        // turn what it keeps for the process into leaks of unknown code for the leak checker.
        static SDL_Renderer* shared = [] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                return static_cast<SDL_Renderer*>(nullptr);
            }
            SDL_Window* window = SDL_CreateWindow("gl", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
            return window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }();
        gl_ = shared;
        if (gl_ == nullptr) {
            GTEST_SKIP() << "no GL renderer without a display: " << SDL_GetError();
        }
    }

    // Grey 100 under an untextured quad of (200, 0, 0, 128) drawn with `blend`; the red channel.
    int redOver(SdlRenderer& renderer, engine::BlendFunc blend) {
        engine::TrianglesCommand quad;
        const engine::Color4B c{200, 0, 0, 128};
        quad.vertices = {{{0, 0}, {}, c}, {{8, 0}, {}, c}, {{8, 8}, {}, c}, {{0, 8}, {}, c}};
        quad.indices = {0, 1, 2, 0, 2, 3};
        quad.blend = blend;
        renderer.beginFrame({{8, 8}, {0, 0}, {8, 8}, 1});
        renderer.submit(quad);
        renderer.endFrame();
        Uint8 px[4] = {};
        SDL_Rect one{4, 4, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(gl_, &one, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
        return px[0];
    }

    SDL_Renderer* gl_ = nullptr;
};

TEST_F(SdlRendererOnGl, CustomBlendFunctionsAreComposedNotApproximated) {
    SdlRenderer renderer(gl_);
    renderer.setClearColor({100, 100, 100, 255});
    const engine::BlendFunc addAll{BlendFactor::One, BlendFactor::One};
    const engine::BlendFunc screen{BlendFactor::OneMinusDstColor, BlendFactor::One};
    EXPECT_EQ(renderer.blendPath(addAll), SdlRenderer::BlendPath::Custom);
    EXPECT_EQ(renderer.blendPath(engine::BlendFunc::additive()), SdlRenderer::BlendPath::Standard);
    EXPECT_NEAR(redOver(renderer, engine::BlendFunc::additive()), 200, 3); // 100 + 200 × 0.5
    EXPECT_EQ(redOver(renderer, addAll), 255);                             // 100 + 200, saturated
    EXPECT_NEAR(redOver(renderer, screen), 222, 3);                        // 200 × (1 − 100/255) + 100
}

} // namespace
