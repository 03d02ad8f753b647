// Draws small scenes through the director into an off-screen target and reads back pixels that can
// only be right when the transform, the anchor, the clip rectangle, the gradient direction and the
// text all reach the screen as the scene describes them.
#include "engine/assets/FontRegistry.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ClipNode.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr Color4B kBackground{10, 20, 30, 255};
const std::string kFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";

engine::Texture* solidTexture(int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return engine::Texture::createWithPixels(w, h, std::move(px));
}

bool near(Color4B a, Color4B b, int tolerance = 8) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

::testing::AssertionResult colourIs(Color4B actual, Color4B expected) {
    if (near(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
}

class OffscreenDraw : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    void SetUp() override {
        auto [w, h] = GetParam();
        std::string error;
        target_ = engine::OffscreenTarget::create(w, h, &error);
        ASSERT_NE(target_, nullptr) << error;
        renderer_ = std::make_unique<engine::SdlRenderer>(target_->renderer());
        renderer_->setClearColor(kBackground);
        auto& director = engine::Director::getInstance();
        director.reset();
        director.setDesignResolution({375, 812});
        director.setFrameSize({float(w), float(h)});
        director.setRenderer(renderer_.get());
        engine::Label::setRasterScale(director.getFrameScale());
        engine::FontRegistry::shared().clear();
        engine::FontRegistry::shared().setDefaultFont(kFont);
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::FontRegistry::shared().clear();
        engine::Label::setRasterScale(1);
        engine::AutoreleasePool::current().drain();
    }

    void drawFrame() { engine::Director::getInstance().step(0); }
    // The pixel under a world point, found from the director's own fit (not from the renderer).
    Color4B at(Vec2 world) const {
        engine::FrameInfo f = engine::Director::getInstance().frameInfo();
        float px = (world.x - f.visibleOrigin.x) * f.scale;
        float py = f.framePixels.height - (world.y - f.visibleOrigin.y) * f.scale;
        return target_->pixel(int(px), int(py));
    }

    std::unique_ptr<engine::OffscreenTarget> target_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Scene* scene_ = nullptr;
};

TEST_P(OffscreenDraw, SpritesLandWhereTheirAnchorAndParentTransformPutThem) {
    constexpr Color4B red{230, 20, 20}, green{20, 220, 40};
    // Anchor (0, 0): the sprite extends up and to the right of its position.
    auto* corner = engine::Sprite::createFromTexture(solidTexture(40, 40, red));
    corner->setAnchorPoint({0, 0});
    corner->setPosition(100, 600);
    scene_->addChild(corner);
    // A child of a parent turned 90 degrees clockwise and scaled 2: its offset (30, 0) becomes (0, -60).
    auto* arm = engine::Node::create();
    arm->setPosition(250, 300);
    arm->setRotation(90);
    arm->setScale(2);
    scene_->addChild(arm);
    auto* tip = engine::Sprite::createFromTexture(solidTexture(8, 8, green)); // centred anchor
    tip->setPosition(30, 0);
    arm->addChild(tip);
    drawFrame();

    EXPECT_TRUE(colourIs(at({103, 603}), red));
    EXPECT_TRUE(colourIs(at({137, 637}), red));
    EXPECT_TRUE(colourIs(at({97, 620}), kBackground));  // left of the anchor corner
    EXPECT_TRUE(colourIs(at({120, 597}), kBackground)); // below it
    EXPECT_TRUE(colourIs(at({120, 643}), kBackground)); // above its top edge

    EXPECT_TRUE(colourIs(at({250, 240}), green));       // 8 points scaled 2: ±8 around the centre
    EXPECT_TRUE(colourIs(at({250, 360}), kBackground)); // where a counter-clockwise turn would put it
    EXPECT_TRUE(colourIs(at({310, 300}), kBackground)); // where no turn would put it
    EXPECT_TRUE(colourIs(at({250, 230}), kBackground)); // beyond the scaled half size
}

TEST_P(OffscreenDraw, ClipNodesCutTheirSubtreeAndNestedClipsIntersect) {
    constexpr Color4B blue{30, 60, 240}, yellow{240, 220, 30};
    auto* clip = engine::ClipNode::create();
    clip->setPosition(100, 100);
    clip->setContentSize({100, 100});
    scene_->addChild(clip);
    auto* wide = engine::ColorLayer::create(blue, 300, 300);
    wide->setPosition(-100, -100);
    clip->addChild(wide);
    // Inner clip overlapping the outer one's right half only.
    auto* inner = engine::ClipNode::create();
    inner->setPosition(50, 20);
    inner->setContentSize({150, 30});
    clip->addChild(inner);
    auto* band = engine::ColorLayer::create(yellow, 400, 400);
    band->setPosition(-200, -200);
    inner->addChild(band);
    // Drawn after the clips closed: not clipped.
    auto* after = engine::ColorLayer::create(yellow, 20, 20);
    after->setPosition(300, 400);
    scene_->addChild(after);
    drawFrame();

    EXPECT_TRUE(colourIs(at({105, 195}), blue));
    EXPECT_TRUE(colourIs(at({95, 150}), kBackground));
    EXPECT_TRUE(colourIs(at({205, 150}), kBackground));
    EXPECT_TRUE(colourIs(at({150, 205}), kBackground));
    EXPECT_TRUE(colourIs(at({150, 95}), kBackground));

    EXPECT_TRUE(colourIs(at({190, 135}), yellow));      // inside both
    EXPECT_TRUE(colourIs(at({145, 135}), blue));        // left of the inner clip
    EXPECT_TRUE(colourIs(at({210, 135}), kBackground)); // inner reaches past the outer: still cut
    EXPECT_TRUE(colourIs(at({310, 410}), yellow));
}

TEST_P(OffscreenDraw, GradientRunsFromStartToEndAlongItsDirection) {
    constexpr Color4B red{255, 0, 0}, blue{0, 0, 255};
    auto* down = engine::GradientLayer::create(red, blue, {0, -1}); // start colour at the top
    down->setContentSize({100, 200});
    down->setPosition(20, 300);
    scene_->addChild(down);
    auto* across = engine::GradientLayer::create(red, blue, {1, 0}); // start colour on the left
    across->setContentSize({200, 50});
    across->setPosition(150, 300);
    scene_->addChild(across);
    drawFrame();

    Color4B top = at({70, 495}), middle = at({70, 400}), bottom = at({70, 305});
    EXPECT_GT(top.r, 220);
    EXPECT_LT(top.b, 35);
    EXPECT_GT(bottom.b, 220);
    EXPECT_LT(bottom.r, 35);
    EXPECT_GT(middle.r, 90);
    EXPECT_GT(middle.b, 90);
    Color4B left = at({155, 325}), right = at({345, 325});
    EXPECT_GT(left.r, 220);
    EXPECT_GT(right.b, 220);
}

TEST_P(OffscreenDraw, LabelTextIsDrawnInsideItsBoxOnly) {
    auto* label = engine::Label::createWithSystemFont("Slice 88", "", 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(187, 406);
    scene_->addChild(label);
    drawFrame();

    engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 60);
    int bright = 0, samples = 0;
    for (float x = box.minX(); x < box.maxX(); x += 1) {
        for (float y = box.minY(); y < box.maxY(); y += 1) {
            ++samples;
            bright += at({x, y}).r > 200 ? 1 : 0;
        }
    }
    // Glyph strokes cover part of the box, never all of it.
    EXPECT_GT(bright, samples / 20);
    EXPECT_LT(bright, samples * 9 / 10);
    for (float x = box.minX() - 20; x < box.maxX() + 20; x += 2) {
        EXPECT_TRUE(colourIs(at({x, box.maxY() + 6}), kBackground));
        EXPECT_TRUE(colourIs(at({x, box.minY() - 6}), kBackground));
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, OffscreenDraw, ::testing::Values(std::pair{375, 812}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
