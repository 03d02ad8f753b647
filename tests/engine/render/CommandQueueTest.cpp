// The director's command queue: global-z order, stable for equal z, whatever mix of retained and copied
// commands; the order made once and reused while the frame's z values stay the same.
#include "engine/render/CommandQueue.h"

#include "engine/render/Texture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Remembers each triangle command by the red channel of its first vertex.
class TagRenderer : public Renderer {
  public:
    void beginFrame(const FrameInfo&) override { tags.clear(); }
    void submit(const RenderCommand& command) override {
        if (const auto* t = std::get_if<TrianglesCommand>(&command)) {
            tags.push_back(t->vertices.at(0).color.r);
        } else {
            tags.push_back(-1);
        }
    }
    void endFrame() override { ++frames; }
    std::vector<int> tags;
    int frames = 0;
};

RenderCommand quad(int tag, float z) {
    TrianglesCommand t;
    t.vertices.push_back({{}, {}, Color4B(static_cast<uint8_t>(tag), 0, 0, 255)});
    t.globalZ = z;
    return t;
}

// One frame: the commands with odd tags are submitted retained, the others as temporaries.
std::vector<int> frame(CommandQueue& queue, TagRenderer& out, std::vector<RenderCommand>& kept,
                       const std::vector<float>& zs) {
    kept.clear();
    kept.reserve(zs.size());
    queue.beginFrame({});
    for (std::size_t i = 0; i < zs.size(); ++i) {
        const int tag = static_cast<int>(i) + 1;
        if (tag % 2 == 1) {
            kept.push_back(quad(tag, zs[i]));
            queue.submitRetained(kept.back());
        } else {
            RenderCommand temporary = quad(tag, zs[i]);
            queue.submit(temporary);
            std::get<TrianglesCommand>(temporary).vertices[0].color.r = 99; // the queue holds a copy
        }
    }
    queue.flush(out);
    return out.tags;
}

TEST(CommandQueue, OrdersByGlobalZStablyAndSortsOnlyWhenTheZValuesChange) {
    CommandQueue queue;
    TagRenderer out;
    std::vector<RenderCommand> kept;
    const float nan = std::nanf("");
    struct Case {
        std::vector<float> zs;
        std::vector<int> order;
        bool sorts; // a full sort this frame
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, false},             // already in order
        {{1, 0, 1, -1, 0}, {4, 2, 5, 1, 3}, true},       // equal z keep submission order
        {{1, 0, 1, -1, 0}, {4, 2, 5, 1, 3}, false},      // the same z values: last order reused
        {{0, 1, 1, -1, 0}, {4, 1, 5, 2, 3}, true},       // same count, other values: sorted again
        {{0, 1, 1, -1, 0, 2}, {4, 1, 5, 2, 3, 6}, true}, // one more command
        {{nan, -1, 1, nan}, {2, 1, 4, 3}, true},         // NaN counts as 0
        {{0, 0}, {1, 2}, false},                         // sorted again: no sort needed
        {{nan, -1, 1, nan}, {2, 1, 4, 3}, false},        // back to the sorted frame's values
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto sortsBefore = queue.fullSorts();
        EXPECT_EQ(frame(queue, out, kept, cases[i].zs), cases[i].order) << "frame " << i;
        EXPECT_EQ(queue.fullSorts() - sortsBefore, cases[i].sorts ? 1u : 0u) << "frame " << i;
        EXPECT_EQ(queue.size(), 0u);
    }
    EXPECT_EQ(out.frames, static_cast<int>(std::size(cases)));
}

TEST(CommandQueue, ClipCommandsTakePartInTheOrder) {
    CommandQueue queue;
    TagRenderer out;
    RenderCommand above = quad(7, 5);
    queue.beginFrame({});
    queue.submitRetained(above);
    queue.submit(ClipBeginCommand{{0, 0, 1, 1}, 0});
    queue.submit(quad(8, 0));
    queue.submit(ClipEndCommand{0});
    queue.flush(out);
    EXPECT_EQ(out.tags, (std::vector<int>{-1, 8, -1, 7}));
}

// The frame the queue recognises as the one it drew last: equal in every detail a renderer reads,
// the textures at the same revision; any one difference makes it a new picture.
TEST(CommandQueue, RecognisesAFrameThatDrawsTheLastPictureAgain) {
    RefPtr<Texture> texture(Texture::createWithPixels(1, 1, {1, 2, 3, 4}));
    RefPtr<Texture> other(Texture::createWithPixels(1, 1, {1, 2, 3, 4}));
    AutoreleasePool::current().drain(); // the RefPtrs hold them
    struct Frame {
        FrameInfo info{{375, 812}, {0, 0}, {375, 812}, 1};
        TrianglesCommand quad;
        Rect clip{0, 0, 10, 10};
        float clipZ = 0;
    };
    auto base = [&] {
        Frame f;
        f.quad.texture = texture.get();
        f.quad.vertices = {{{0, 0}, {0, 1}, Color4B(1, 2, 3, 4)}, {{1, 0}, {1, 1}, {}}, {{0, 1}, {0, 0}, {}}};
        f.quad.indices = {0, 1, 2};
        return f;
    };
    auto collect = [](CommandQueue& queue, const Frame& f) {
        queue.beginFrame(f.info);
        queue.submit(ClipBeginCommand{f.clip, f.clipZ});
        queue.submit(f.quad);
        queue.submit(ClipEndCommand{f.clipZ});
    };
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        bool same;
    };
    const std::vector<Case> cases{
        {"nothing", [](Frame&) {}, true},
        {"the frame's scale", [](Frame& f) { f.info.scale = 2; }, false},
        {"the visible origin", [](Frame& f) { f.info.visibleOrigin.y = 1; }, false},
        {"a position", [](Frame& f) { f.quad.vertices[1].position.x = 1.0001f; }, false},
        {"a texture coordinate", [](Frame& f) { f.quad.vertices[2].texCoord.y = 0.5f; }, false},
        {"an opacity", [](Frame& f) { f.quad.vertices[0].color.a = 5; }, false},
        {"an index",
         [](Frame& f) {
             f.quad.indices = {0, 2, 1};
         },
         false},
        {"the blend", [](Frame& f) { f.quad.blend = BlendFunc::additive(); }, false},
        {"the texture", [&](Frame& f) { f.quad.texture = other.get(); }, false},
        {"no texture", [](Frame& f) { f.quad.texture = nullptr; }, false},
        {"the clip", [](Frame& f) { f.clip.size.width = 9; }, false},
        {"the order (the quad above the clip's end)", [](Frame& f) { f.quad.globalZ = 1; }, false},
    };
    for (const Case& c : cases) {
        CommandQueue queue;
        TagRenderer out;
        collect(queue, base());
        EXPECT_FALSE(queue.sameAsLastFlushed()) << "nothing drawn yet";
        queue.flush(out);
        Frame next = base();
        c.change(next);
        collect(queue, next);
        EXPECT_EQ(queue.sameAsLastFlushed(), c.same) << c.what;
        queue.discard();
        EXPECT_EQ(queue.size(), 0u);
    }
    // The same texture with new pixels is a new picture; so is one flushed without being compared
    // (what it drew is not known), and one after the screen's picture was lost.
    CommandQueue queue;
    TagRenderer out;
    collect(queue, base());
    queue.sameAsLastFlushed();
    queue.flush(out);
    texture->update(1, 1, {9, 9, 9, 9});
    collect(queue, base());
    EXPECT_FALSE(queue.sameAsLastFlushed()) << "new pixels";
    queue.flush(out);
    collect(queue, base());
    EXPECT_TRUE(queue.sameAsLastFlushed());
    queue.flush(out);
    queue.forgetLastFlushed();
    collect(queue, base());
    EXPECT_FALSE(queue.sameAsLastFlushed()) << "forgotten";
    queue.flush(out);
    collect(queue, base());
    queue.flush(out);
    collect(queue, base());
    EXPECT_FALSE(queue.sameAsLastFlushed()) << "flushed without a comparison";
}

} // namespace
