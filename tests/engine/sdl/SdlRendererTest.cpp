// The SDL renderer's own rules, fed with commands directly: re-uploads when a texture changes, blend
// functions on a renderer without custom modes, and commands that must not reach SDL as they are.
#include "engine/sdl/SdlRenderer.h"

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/sdl/OffscreenTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::BlendFactor;
using engine::BlendFunc;
using engine::Color4B;
using engine::SdlRenderer;
using engine::TrianglesCommand;

std::vector<uint8_t> solid(int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

// A quad over the whole 10 × 10 frame (design and pixels alike).
TrianglesCommand fullQuad(const engine::Texture* texture, Color4B colour, BlendFunc blend = {}) {
    TrianglesCommand c;
    c.texture = texture;
    c.vertices = {{{0, 0}, {0, 1}, colour},
                  {{10, 0}, {1, 1}, colour},
                  {{10, 10}, {1, 0}, colour},
                  {{0, 10}, {0, 0}, colour}};
    c.indices = {0, 1, 2, 0, 2, 3};
    c.blend = blend;
    return c;
}

class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_ = engine::OffscreenTarget::create(10, 10);
        ASSERT_NE(target_, nullptr);
        renderer_ = std::make_unique<SdlRenderer>(target_->renderer());
        renderer_->setClearColor({100, 100, 100, 255});
    }
    void TearDown() override { engine::AutoreleasePool::current().drain(); }

    Color4B drawOne(const engine::RenderCommand& command) {
        renderer_->beginFrame(frame_);
        renderer_->submit(command);
        renderer_->endFrame();
        return target_->pixel(5, 5);
    }

    engine::FrameInfo frame_{{10, 10}, {0, 0}, {10, 10}, 1};
    std::unique_ptr<engine::OffscreenTarget> target_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, ChangedTexturePixelsAreUploadedAgain) {
    engine::RefPtr<engine::Texture> texture(
        engine::Texture::createWithPixels(2, 2, solid(2, 2, {255, 0, 0})));
    EXPECT_EQ(drawOne(fullQuad(texture.get(), {255, 255, 255})).r, 255);
    ASSERT_TRUE(texture->update(2, 2, solid(2, 2, {0, 255, 0})));
    Color4B same = drawOne(fullQuad(texture.get(), {255, 255, 255}));
    EXPECT_EQ(same.g, 255);
    EXPECT_EQ(same.r, 0);
    ASSERT_TRUE(texture->update(4, 1, solid(4, 1, {0, 0, 255}))); // a new size as well
    EXPECT_EQ(drawOne(fullQuad(texture.get(), {255, 255, 255})).b, 255);
    EXPECT_EQ(renderer_->uploadedTextureCount(), 1u);
}

TEST_F(SdlRendererTest, VertexColourAndOpacityTintTheTexture) {
    engine::RefPtr<engine::Texture> texture(
        engine::Texture::createWithPixels(1, 1, solid(1, 1, {200, 200, 200})));
    Color4B tinted = drawOne(fullQuad(texture.get(), {255, 0, 255, 255}));
    EXPECT_NEAR(tinted.r, 200, 2);
    EXPECT_EQ(tinted.g, 0);
    Color4B half = drawOne(fullQuad(nullptr, {0, 0, 0, 128})); // black at half opacity over grey 100
    EXPECT_NEAR(half.r, 50, 3);
}

TEST_F(SdlRendererTest, BlendFunctionsUseExactModesOrTheDocumentedFallback) {
    struct Case {
        BlendFunc blend;
        SdlRenderer::BlendPath path;
        int red; // over grey 100 with a (200, 0, 0, 128) quad
    };
    const Case cases[] = {
        {BlendFunc::alphaBlend(), SdlRenderer::BlendPath::Standard, 150},
        {BlendFunc::additive(), SdlRenderer::BlendPath::Standard, 200},
        {BlendFunc::opaque(), SdlRenderer::BlendPath::Standard, 200},
        {{BlendFactor::DstColor, BlendFactor::Zero}, SdlRenderer::BlendPath::Standard, 78},
        // The software renderer has no custom modes: (One, One) glows like additive.
        {{BlendFactor::One, BlendFactor::One}, SdlRenderer::BlendPath::Fallback, 200},
        {{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, SdlRenderer::BlendPath::Fallback, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.blend.src) * 100 + int(c.blend.dst));
        EXPECT_EQ(renderer_->blendPath(c.blend), c.path);
        EXPECT_NEAR(drawOne(fullQuad(nullptr, {200, 0, 0, 128}, c.blend)).r, c.red, 3);
    }
}

TEST_F(SdlRendererTest, MalformedCommandsAreSkippedNotPassedOn) {
    TrianglesCommand badIndex = fullQuad(nullptr, {255, 0, 0});
    badIndex.indices.back() = 9;
    EXPECT_EQ(drawOne(badIndex).r, 100);

    // An end without a begin is ignored; a begin left open is closed with the frame.
    renderer_->beginFrame(frame_);
    renderer_->submit(engine::ClipEndCommand{});
    renderer_->submit(engine::ClipBeginCommand{engine::Rect{0, 0, 2, 2}});
    renderer_->endFrame();
    int x, y, w, h;
    EXPECT_FALSE(renderer_->activeClip(x, y, w, h));
    EXPECT_EQ(drawOne(fullQuad(nullptr, {0, 255, 0})).g, 255);

    // Disjoint nested clips leave nothing visible.
    renderer_->beginFrame(frame_);
    renderer_->submit(engine::ClipBeginCommand{engine::Rect{0, 0, 3, 3}});
    renderer_->submit(engine::ClipBeginCommand{engine::Rect{6, 6, 3, 3}});
    ASSERT_TRUE(renderer_->activeClip(x, y, w, h));
    EXPECT_EQ(w * h, 0);
    renderer_->submit(fullQuad(nullptr, {0, 0, 255}));
    renderer_->endFrame();
    EXPECT_EQ(target_->pixel(1, 8).b, 100);
    EXPECT_EQ(target_->pixel(7, 2).b, 100);
}

// Colour layers and straight gradients take a faster path on the software renderer; it must fill the
// same pixels with the same colours as the triangle rasteriser.
TEST(SdlRendererFastRectangles, FillTheSamePixelsAsTheTriangles) {
    auto target = engine::OffscreenTarget::create(64, 48);
    ASSERT_NE(target, nullptr);
    SdlRenderer renderer(target->renderer());
    EXPECT_TRUE(renderer.fastRectangles()); // a software renderer
    renderer.setClearColor({90, 90, 90, 255});
    struct Case {
        const char* name;
        engine::Rect rect;
        Color4B bottomLeft, bottomRight, topRight, topLeft;
        std::vector<uint16_t> indices;
    };
    const Color4B red{250, 10, 10}, blue{10, 10, 250}, clearRed{250, 10, 10, 0};
    const Case cases[] = {
        {"solid", {3, 4, 40, 30}, red, red, red, red, {0, 1, 2, 0, 2, 3}},
        {"down", {0, 0, 64, 48}, blue, blue, red, red, {0, 1, 2, 2, 3, 0}},
        {"across", {10.3f, 5.7f, 33.4f, 20.2f}, red, blue, blue, red, {0, 1, 2, 0, 2, 3}},
        {"fading", {5, 5, 50, 30}, red, red, clearRed, clearRed, {1, 2, 3, 1, 3, 0}},
        {"corner gradient", {5, 5, 50, 30}, red, blue, red, blue, {0, 1, 2, 0, 2, 3}}, // not one axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrianglesCommand quad;
        const engine::Rect& r = c.rect;
        quad.vertices = {{{r.minX(), r.minY()}, {}, c.bottomLeft},
                         {{r.maxX(), r.minY()}, {}, c.bottomRight},
                         {{r.maxX(), r.maxY()}, {}, c.topRight},
                         {{r.minX(), r.maxY()}, {}, c.topLeft}};
        quad.indices = c.indices;
        std::vector<Color4B> pixels[2];
        for (int fast = 0; fast < 2; ++fast) {
            renderer.setFastRectangles(fast == 1);
            renderer.beginFrame({{64, 48}, {0, 0}, {64, 48}, 1});
            renderer.submit(quad);
            renderer.endFrame();
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 64; ++x) {
                    pixels[fast].push_back(target->pixel(x, y));
                }
            }
        }
        // Pixels whose centres lie within a pixel of an edge may go either way at fractional edges
        // (the software rasteriser snaps vertices; the fast path keeps the pixel-centre rule).
        const float left = r.minX(), right = r.maxX(), top = 48 - r.maxY(), bottom = 48 - r.minY();
        int worst = 0;
        for (std::size_t i = 0; i < pixels[0].size(); ++i) {
            const float cx = float(i % 64) + 0.5f, cy = float(i / 64) + 0.5f;
            auto nearEdge = [](float v, float lo, float hi) {
                return std::fabs(v - lo) < 1 || std::fabs(v - hi) < 1;
            };
            if (nearEdge(cx, left, right) || nearEdge(cy, top, bottom)) {
                continue;
            }
            const Color4B a = pixels[0][i], b = pixels[1][i];
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        EXPECT_LE(worst, 6); // both interpolate; the rasteriser in fixed point
    }
}

TEST_F(SdlRendererTest, UploadsGoWithTheirTextureOrAfterAWhileUnused) {
    {
        engine::RefPtr<engine::Texture> gone(engine::Texture::createWithPixels(1, 1, solid(1, 1, {1, 2, 3})));
        drawOne(fullQuad(gone.get(), {255, 255, 255}));
        EXPECT_EQ(renderer_->uploadedTextureCount(), 1u);
    }
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(renderer_->uploadedTextureCount(), 0u) << "freed with the texture";

    engine::RefPtr<engine::Texture> idle(engine::Texture::createWithPixels(1, 1, solid(1, 1, {1, 2, 3})));
    drawOne(fullQuad(idle.get(), {255, 255, 255}));
    for (std::uint64_t i = 0; i <= SdlRenderer::kIdleFramesBeforeFree; ++i) {
        renderer_->beginFrame(frame_);
        renderer_->endFrame();
    }
    EXPECT_EQ(renderer_->uploadedTextureCount(), 0u) << "not drawn for a while";
}

// A texture whose pixels can come back from their source gives them up once uploaded; drawing it again
// where there is no upload (another renderer, an upload that went idle) fetches them again.
TEST_F(SdlRendererTest, PixelsThatCanComeBackAreReleasedAfterTheUpload) {
    int fetched = 0;
    engine::RefPtr<engine::Texture> file(engine::Texture::createWithPixels(2, 2, solid(2, 2, {0, 200, 0})));
    file->setPixelSource([&fetched] {
        ++fetched;
        return solid(2, 2, {0, 200, 0});
    });
    engine::RefPtr<engine::Texture> kept(engine::Texture::createWithPixels(2, 2, solid(2, 2, {0, 0, 200})));
    kept->setPixelSource([] { return solid(2, 2, {0, 0, 200}); });
    kept->setKeepPixels(true);
    engine::RefPtr<engine::Texture> generated(
        engine::Texture::createWithPixels(2, 2, solid(2, 2, {9, 9, 9})));
    const std::size_t held = engine::Texture::pixelBytesHeld();

    EXPECT_EQ(drawOne(fullQuad(file.get(), {255, 255, 255})).g, 200);
    EXPECT_FALSE(file->hasPixels());
    EXPECT_EQ(engine::Texture::pixelBytesHeld(), held - 16);
    drawOne(fullQuad(kept.get(), {255, 255, 255}));
    drawOne(fullQuad(generated.get(), {255, 255, 255}));
    EXPECT_TRUE(kept->hasPixels()) << "asked to keep them";
    EXPECT_TRUE(generated->hasPixels()) << "nowhere to fetch them again from";
    EXPECT_EQ(drawOne(fullQuad(file.get(), {255, 255, 255})).g, 200) << "the upload is used";
    EXPECT_EQ(fetched, 0);

    SdlRenderer other(target_->renderer());
    other.beginFrame(frame_);
    other.submit(fullQuad(file.get(), {255, 255, 255}));
    other.endFrame();
    EXPECT_EQ(target_->pixel(5, 5).g, 200);
    EXPECT_EQ(fetched, 1);
    EXPECT_FALSE(file->hasPixels());

    // A source that cannot give them back: the texture is not drawn, and said so.
    engine::RefPtr<engine::Texture> lost(engine::Texture::createWithPixels(2, 2, solid(2, 2, {200, 0, 0})));
    lost->setPixelSource([] { return std::vector<uint8_t>{}; });
    drawOne(fullQuad(lost.get(), {255, 255, 255}));
    EXPECT_FALSE(lost->hasPixels());
    SdlRenderer third(target_->renderer());
    third.setClearColor({100, 100, 100, 255});
    third.beginFrame(frame_);
    third.submit(fullQuad(lost.get(), {255, 255, 255}));
    third.endFrame();
    EXPECT_EQ(target_->pixel(5, 5).r, 100) << "the clear colour, nothing drawn";
}

} // namespace
