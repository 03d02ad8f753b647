// Sprites: images from files, frames and textures, sizes, meshes, blending and tinting.
#include "engine/graphics/Sprite.h"

#include "GraphicsFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/NineSliceSprite.h"

#include <functional>

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// A sprite subclass showing a frame of the atlas (autoreleased; null when the frame is missing).
template <class T> T* subclassFromFrame(const std::string& name) {
    auto* s = new T();
    if (s->initWithFrameName(name)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

// A sprite that fits its image inside a box by scale, as the fruit and weapon sprites do.
class FittingSprite : public Sprite {
  public:
    void setContentSize(const Size& box) override {
        ++setterCalls;
        Size image = getImageSize();
        setScale(std::min(box.width / image.width, box.height / image.height));
    }
    int setterCalls = 0;
};

// A subclass that draws its own way (here: counts, then draws the image).
class CountingSprite : public Sprite {
  public:
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        ++draws;
        Sprite::draw(renderer, nodeToWorld);
    }
    int draws = 0;
};

std::vector<Vec2> positions(const TrianglesCommand& cmd) {
    std::vector<Vec2> out;
    for (uint16_t i : cmd.indices) {
        out.push_back(cmd.vertices[i].position);
    }
    return out;
}

} // namespace

TEST_F(GraphicsTest, SpritesComeFromFilesFramesAndTexturesOrFail) {
    Sprite* fromFile = Sprite::createFromFile("atlas.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(64, 32));
    EXPECT_EQ(fromFile->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* fromFrame = Sprite::createFromFrame("turned.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(30, 12));

    Sprite* fromTexture = Sprite::createFromTexture(fromFile->getTexture());
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getTexture(), fromFile->getTexture());

    EXPECT_EQ(Sprite::createFromFile("no_such.png"), nullptr);
    EXPECT_EQ(Sprite::createFromFile("broken.png"), nullptr);
    EXPECT_EQ(Sprite::createFromFrame("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createFromSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createFromTexture(nullptr), nullptr);

    // Changing the image later takes its size; a missing one changes nothing.
    EXPECT_TRUE(fromFrame->setSpriteFrame("plain.png"));
    EXPECT_EQ(fromFrame->getContentSize(), Size(20, 10));
    EXPECT_FALSE(fromFrame->setSpriteFrame("no_such_frame.png"));
    EXPECT_FALSE(fromFrame->setTexture("no_such.png"));
    EXPECT_EQ(fromFrame->getContentSize(), Size(20, 10));
    EXPECT_EQ(fromFrame->getSpriteFrame(), SpriteFrameCache::shared().frame("plain.png"));
    EXPECT_TRUE(fromFrame->setTexture("atlas.png"));
    EXPECT_EQ(fromFrame->getContentSize(), Size(64, 32));
}

TEST_F(GraphicsTest, ImageBookkeepingBypassesASubclassSizeSetter) {
    FittingSprite* sprite = subclassFromFrame<FittingSprite>("turned.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->setterCalls, 0);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));

    sprite->setContentSize({15, 15}); // fit by scale: min(15/30, 15/12)
    EXPECT_EQ(sprite->setterCalls, 1);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);

    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(sprite->setterCalls, 1);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
}

TEST_F(GraphicsTest, SpriteDrawsItsFrameWithBlendColourAndOpacity) {
    Sprite* sprite = Sprite::createFromFrame("turned.png");
    sprite->setPosition(100, 50);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(100);
    sprite->setBlendFunc({BlendFactor::OneMinusSrcColor, BlendFactor::One});
    auto tris = draw(sprite).triangles();
    ASSERT_EQ(tris.size(), 1u);
    const TrianglesCommand& cmd = *tris[0];
    EXPECT_EQ(cmd.blend, (BlendFunc{BlendFactor::OneMinusSrcColor, BlendFactor::One}));
    EXPECT_EQ(cmd.texture, sprite->getTexture());
    ASSERT_EQ(cmd.vertices.size(), 4u);
    // Centred on its position: 30 × 12 around (100, 50).
    EXPECT_EQ(cmd.vertices[0].position, Vec2(85, 44));
    EXPECT_EQ(cmd.vertices[2].position, Vec2(115, 56));
    // The stored (turned) pixels are turned back: the displayed top-left comes from the stored top-right.
    EXPECT_EQ(cmd.vertices[3].texCoord, Vec2(32 / 64.f, 0));
    EXPECT_EQ(cmd.vertices[0].texCoord, Vec2(20 / 64.f, 0));
    for (const Vertex& v : cmd.vertices) {
        EXPECT_EQ(v.color, Color4B(255, 128, 0, 100));
    }
    // Stretched by a plain content size change.
    sprite->setContentSize({60, 12});
    EXPECT_EQ(draw(sprite).triangles()[0]->vertices[2].position, Vec2(130, 56));
}

// A sprite keeps its quad and vertices between frames: after each change, drawn again, it must give
// the vertices of a fresh sprite in the same state under the same parent.
TEST_F(GraphicsTest, RedrawnSpriteFollowsEveryChange) {
    RefPtr<Node> parent = Node::create();
    Sprite* sprite = Sprite::createFromFrame("turned.png");
    parent->addChild(sprite);
    parent->setCascadeOpacity(true);
    const std::function<void()> changes[] = {
        [] {},
        [&] { sprite->setPosition(10, 20); },
        [&] { sprite->setFlippedX(true); },
        [&] { sprite->setFlippedY(true); },
        [&] {
            sprite->setColor({10, 20, 30});
        },
        [&] { sprite->setOpacity(7); },
        [&] { parent->setOpacity(128); },
        [&] {
            sprite->setContentSize({50, 5});
        },
        [&] { parent->setRotation(45); },
        [&] { ASSERT_TRUE(sprite->setSpriteFrame("plain.png")); },
        [&] { sprite->setRotation(10); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        const std::vector<Vertex> got = draw(parent.get()).triangles().at(0)->vertices;
        RefPtr<Node> freshParent = Node::create();
        freshParent->setCascadeOpacity(true);
        freshParent->setOpacity(parent->getOpacity());
        freshParent->setRotation(parent->getRotation());
        Sprite* fresh = Sprite::createFromSpriteFrame(sprite->getSpriteFrame());
        fresh->setContentSize(sprite->getContentSize());
        fresh->setPosition(sprite->getPosition());
        fresh->setRotation(sprite->getRotation());
        fresh->setFlippedX(sprite->isFlippedX());
        fresh->setFlippedY(sprite->isFlippedY());
        fresh->setColor(sprite->getColor());
        fresh->setOpacity(sprite->getOpacity());
        freshParent->addChild(fresh);
        const std::vector<Vertex> want = draw(freshParent.get()).triangles().at(0)->vertices;
        ASSERT_EQ(got.size(), want.size()) << "change " << i;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].position, want[k].position) << "change " << i << " vertex " << k;
            EXPECT_EQ(got[k].texCoord, want[k].texCoord) << "change " << i << " vertex " << k;
            EXPECT_EQ(got[k].color, want[k].color) << "change " << i << " vertex " << k;
        }
    }
}

// A sprite's own visit: with children it draws them around its image by local z; hidden, nothing.
TEST_F(GraphicsTest, SpriteDrawsBetweenItsChildrenAndNotWhenHidden) {
    Sprite* sprite = Sprite::createFromFrame("turned.png");
    Sprite* below = Sprite::createFromFrame("plain.png");
    Sprite* above = Sprite::createFromFrame("plain.png");
    sprite->addChild(above, 1);
    sprite->addChild(below, -1);
    below->setOpacity(1);
    above->setOpacity(2);
    auto tris = draw(sprite).triangles();
    ASSERT_EQ(tris.size(), 3u);
    EXPECT_EQ(tris[0]->vertices[0].color.a, 1);
    EXPECT_EQ(tris[1]->texture, sprite->getTexture());
    EXPECT_EQ(tris[1]->vertices[0].color.a, 255);
    EXPECT_EQ(tris[2]->vertices[0].color.a, 2);
    above->setVisible(false);
    EXPECT_EQ(draw(sprite).triangles().size(), 2u);
    sprite->setVisible(false);
    EXPECT_TRUE(draw(sprite).triangles().empty());
    RefPtr<Sprite> lone = Sprite::createFromFrame("plain.png");
    lone->setVisible(false);
    EXPECT_TRUE(draw(lone.get()).triangles().empty());
    // A subclass's own draw is honoured, with or without children.
    RefPtr<CountingSprite> counting = subclassFromFrame<CountingSprite>("plain.png");
    EXPECT_EQ(draw(counting.get()).triangles().size(), 1u);
    counting->addChild(Sprite::createFromFrame("plain.png"));
    EXPECT_EQ(draw(counting.get()).triangles().size(), 2u);
    EXPECT_EQ(counting->draws, 2);
}

TEST_F(GraphicsTest, MeshOfAPlainQuadGoesRoundTheImage) {
    Sprite* sprite = Sprite::createFromFrame("plain.png");
    EXPECT_EQ(sprite->meshVertices(), (std::vector<Vec2>{{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    EXPECT_EQ(sprite->meshIndices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // A trimmed frame's mesh covers only the trimmed pixels, placed by the offset.
    Sprite* trimmed = Sprite::createFromFrame("trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 16));
    EXPECT_EQ(trimmed->meshVertices(), (std::vector<Vec2>{{7, 1.5f}, {17, 1.5f}, {17, 11.5f}, {7, 11.5f}}));
    EXPECT_TRUE(Sprite::create()->meshVertices().empty());
    // Drawing uses the same triangles.
    auto tris = draw(sprite).triangles();
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(positions(*tris[0]),
              (std::vector<Vec2>{{-10, -5}, {10, -5}, {10, 5}, {-10, -5}, {10, 5}, {-10, 5}}));
}

TEST_F(GraphicsTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    NineSliceSprite* box = NineSliceSprite::createFromFile("atlas.png", {4, 6, 3, 5});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(64, 32));
    box->setAnchorPoint({0, 0});
    box->setContentSize({200, 40});
    auto tris = draw(box).triangles();
    ASSERT_EQ(tris.size(), 1u);
    const auto& v = tris[0]->vertices;
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(tris[0]->indices.size(), 54u);
    // Column edges at 0, left, width − right, width; rows at 0, bottom, height − top, height.
    EXPECT_EQ(v[1].position, Vec2(4, 0));
    EXPECT_EQ(v[2].position, Vec2(194, 0));
    EXPECT_EQ(v[4].position, Vec2(0, 5));
    EXPECT_EQ(v[8].position, Vec2(0, 37));
    EXPECT_EQ(v[15].position, Vec2(200, 40));
    // The borders map to the same pixels whatever the size.
    EXPECT_EQ(v[1].texCoord, Vec2(4 / 64.f, 1));
    EXPECT_EQ(v[14].texCoord, Vec2(58 / 64.f, 0));
    // Smaller than its borders: they shrink in proportion instead of overlapping.
    box->setContentSize({5, 4});
    const auto& small = draw(box).triangles()[0]->vertices;
    EXPECT_FLOAT_EQ(small[1].position.x, 2);
    EXPECT_FLOAT_EQ(small[2].position.x, 2);

    EXPECT_EQ(NineSliceSprite::createFromFile("no_such.png"), nullptr);
    EXPECT_EQ(NineSliceSprite::createFromFrame("no_such_frame.png", {}), nullptr);
}

TEST_F(GraphicsTest, ImageSizesAreInPointsAtTheContentScaleFactor) {
    Director::getInstance().setContentScaleFactor(2);
    Sprite* sprite = Sprite::createFromFile("atlas.png");
    Sprite* frame = Sprite::createFromFrame("trimmed.png");
    NineSliceSprite* box = NineSliceSprite::createFromFile("atlas.png", {4, 4, 4, 4});
    Director::getInstance().setContentScaleFactor(1);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getImageSize(), Size(32, 16));
    EXPECT_EQ(frame->getContentSize(), Size(10, 8));
    EXPECT_EQ(frame->meshVertices().front(), Vec2(3.5f, 0.75f)); // the trim scales with it
    EXPECT_EQ(box->getContentSize(), Size(32, 16));
    // A 4-point border is 8 pixels of the image.
    box->setAnchorPoint({0, 0});
    const auto& v = draw(box).triangles()[0]->vertices;
    EXPECT_EQ(v[1].position, Vec2(4, 0));
    EXPECT_EQ(v[1].texCoord, Vec2(8 / 64.f, 1));
}
