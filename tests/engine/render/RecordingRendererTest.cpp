/*
 * Checks two pieces of the render layer that need no graphics device: the renderer that records a
 * frame's commands for inspection, and the texture that holds pixels and counts its changes.
 */
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RecordingRenderer, KeepsOnlyTheLastFrameAndFiltersTriangles) {
    RecordingRenderer r;
    FrameInfo first{{720, 1280}, {0, 72}, {375, 666}, 1.92f};
    r.beginFrame(first);
    r.submit(TrianglesCommand{});
    r.endFrame();
    // Starting the second frame drops the first one's command: three remain, not four, while
    // framesDrawn keeps counting.
    r.beginFrame(FrameInfo{{375, 812}, {0, 0}, {375, 812}, 1});
    TrianglesCommand t;
    t.globalZ = 3;
    r.submit(ClipBeginCommand{{0, 0, 10, 10}, 0});
    r.submit(t);
    r.submit(ClipEndCommand{});
    r.endFrame();
    EXPECT_EQ(r.framesDrawn(), 2);
    EXPECT_EQ(r.commands().size(), 3u);
    ASSERT_EQ(r.triangles().size(), 1u);
    EXPECT_EQ(r.triangles()[0]->globalZ, 3);
    EXPECT_EQ(r.frame().scale, 1);
}

TEST(Texture, RefusesPixelsThatDoNotMatchTheSizeAndCountsRevisions) {
    EXPECT_EQ(Texture::createWithPixels(0, 1, {}), nullptr);
    // Four bytes a pixel: 2 by 2 needs 16, so 15 are refused.
    EXPECT_EQ(Texture::createWithPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
    RefPtr<Texture> a = Texture::createWithPixels(2, 1, std::vector<uint8_t>(8, 7));
    RefPtr<Texture> b = Texture::createWithPixels(1, 1, std::vector<uint8_t>(4));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(a->contentSize(), Size(2, 1));
    // 3 by 3 would need 36 bytes. A refused update leaves the revision at 0, and only the accepted
    // one below raises it.
    EXPECT_FALSE(a->update(3, 3, std::vector<uint8_t>(4)));
    EXPECT_EQ(a->revision(), 0u);
    EXPECT_TRUE(a->update(1, 2, std::vector<uint8_t>(8)));
    EXPECT_EQ(a->revision(), 1u);
    EXPECT_EQ(a->pixelsHigh(), 2);
    AutoreleasePool::current().drain();
}
