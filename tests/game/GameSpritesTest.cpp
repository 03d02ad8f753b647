// The fruit, weapon and plate sprites: fitting by scale, frame names, the placed and breathing fruit,
// and the pile of slices on the plate. Frames of exact sizes are made in memory; the plate image is a
// fixture file.
#include "GameDataFixture.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/FruitSprite.h"
#include "game/sprites/WeaponSprite.h"

#include <cmath>
#include <engine/assets/SpriteFrameCache.h>
#include <engine/assets/TextureCache.h>
#include <engine/core/Director.h>
#include <engine/core/Scene.h>
#include <engine/render/Renderer.h>
#include <utility>

namespace {

// Puts opaque white frames of known size into the shared sprite frame cache under the names the
// sprite classes look up, so scales and positions can be checked against simple arithmetic. Fruit
// and weapon sprites find their image by kind or index and fit it by scale; the dish stretches its
// plate and stacks slice sprites on it. Most tests read a sprite straight after creating it, while
// the breathing test needs a running scene that the director steps. The cache outlives a test, so
// the fixture empties it before and after.
engine::SpriteFrame* addFrame(const std::string& name, int w, int h) {
    engine::Texture* texture = engine::Texture::createWithPixels(
        w, h, std::vector<uint8_t>(static_cast<std::size_t>(w * h * 4), 255));
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture);
    engine::SpriteFrameCache::shared().addFrame(name, frame);
    return frame;
}

// Keeps the data fixture's handling of settings, clock and search paths, but reads images from the
// fixture folder. Kind 5 and weapon 31 get no frame in SetUp; the tests of missing images rely on
// that.
class GameSpritesTest : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Comes after the base SetUp, which points the search path at its temporary folder and has
        // already saved the paths that TearDown restores.
        engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/tests/game/fixtures"});
        // Frames left by another test in the same process could otherwise answer for names that
        // must be missing here.
        engine::SpriteFrameCache::shared().removeAll();
        addFrame("f3.png", 100, 80);
        addFrame("f3_l.png", 50, 80);
        addFrame("f3_r.png", 50, 80);
        addFrame("f3_s.png", 88, 30);
        addFrame("7.png", 40, 200);
        addFrame("8.png", 60, 60);
        // 96 / 40 is exactly 2.4 and 97 / 40 is 2.425, one frame on each side of the limit for
        // rotated blades.
        addFrame("96.png", 40, 96);
        addFrame("97.png", 40, 97);
    }
    void TearDown() override {
        // The director lets go of its scene before the caches are emptied and the pool is drained.
        // The base TearDown runs last, since it restores the search paths and reloads the data
        // files from them.
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::current().drain();
        GameDataTest::TearDown();
    }
};

TEST_F(GameSpritesTest, FittingSetsTheScaleAndKeepsTheImageSize) {
    FruitSprite* fruit = FruitSprite::createFruit(3);
    ASSERT_NE(fruit, nullptr);
    fruit->setMaxContentSize({50, 50});
    // The smaller ratio wins, so the whole image fits: 50 / 100 = 0.5 against 50 / 80 = 0.625.
    EXPECT_FLOAT_EQ(fruit->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(fruit->getScaleY(), 0.5f);
    EXPECT_EQ(fruit->getContentSize(), engine::Size(100, 80));
    EXPECT_EQ(fruit->getTextureSize(), engine::Size(100, 80));
    EXPECT_EQ(fruit->getMaxContentSize(), engine::Size(50, 50));
    // Setting a content size refits the scale, 25 / 100 = 0.25 against 100 / 80 = 1.25, but leaves
    // the stored maximum as it was.
    fruit->setContentSize({25, 100}); // the narrow side decides
    EXPECT_FLOAT_EQ(fruit->getScale(), 0.25f);
    EXPECT_EQ(fruit->getMaxContentSize(), engine::Size(50, 50));

    WeaponSprite* weapon = WeaponSprite::create(7);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->getIndex(), 7);
    weapon->setMaxContentSize({93, 93});
    // 93 / 200 = 0.465: the height decides, as the width alone would allow 93 / 40 = 2.325.
    EXPECT_FLOAT_EQ(weapon->getScale(), 0.465f);
    EXPECT_EQ(weapon->getContentSize(), engine::Size(40, 200));
}

TEST_F(GameSpritesTest, ChangingTheWeaponKeepsTheFirstImageForFitting) {
    WeaponSprite* weapon = WeaponSprite::create(7);
    ASSERT_NE(weapon, nullptr);
    weapon->setMaxContentSize({93, 93});
    ASSERT_TRUE(weapon->changeWeaponBy(8));
    EXPECT_EQ(weapon->getIndex(), 8);
    EXPECT_EQ(weapon->getSpriteFrame(), engine::SpriteFrameCache::shared().frame("8.png"));
    EXPECT_EQ(weapon->getContentSize(), engine::Size(60, 60)); // the engine's own bookkeeping
    // The size used for fitting stays that of the image the weapon was created with. Fitting 60 ×
    // 60 into 93 would give 1.55, so a weapon changed in play would jump in size.
    EXPECT_EQ(weapon->getTextureSize(), engine::Size(40, 200));
    EXPECT_FLOAT_EQ(weapon->getScale(), 0.465f);
    weapon->setMaxContentSize({93, 93});
    EXPECT_FLOAT_EQ(weapon->getScale(), 0.465f);

    EXPECT_FALSE(weapon->changeWeaponBy(31)); // no such frame: nothing changes
    EXPECT_EQ(weapon->getIndex(), 8);
    EXPECT_EQ(weapon->getSpriteFrame(), engine::SpriteFrameCache::shared().frame("8.png"));
}

// The limit is on height divided by width and is strict, so 2.4 itself stays upright. The other
// two blades are far from it: 200 / 40 = 5 and 60 / 60 = 1.
TEST_F(GameSpritesTest, LongBladesShowRotatedAboveTwoPointFour) {
    EXPECT_FALSE(WeaponSprite::create(96)->showRotated()); // 40 × 96: exactly 2.4
    EXPECT_TRUE(WeaponSprite::create(97)->showRotated());
    EXPECT_TRUE(WeaponSprite::create(7)->showRotated());
    EXPECT_FALSE(WeaponSprite::create(8)->showRotated());
}

// A factory that finds no image returns null and not an empty sprite, so callers have to check the
// result for an unknown kind, index or file.
TEST_F(GameSpritesTest, MissingImagesFailCreation) {
    EXPECT_EQ(WeaponSprite::create(31), nullptr);
    EXPECT_EQ(WeaponSprite::create(-1), nullptr);
    EXPECT_EQ(FruitSprite::createFruit(5), nullptr);
    EXPECT_EQ(FruitSprite::createSliceFruit(5), nullptr);
    EXPECT_EQ(FruitSprite::create("no_such_image.png"), nullptr);
    EXPECT_EQ(FruitSprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(GameSpritesTest, KindFactoriesShowTheirFramesAndKeepTheKind) {
    // The four factories share one signature, so a table of function pointers can run the same
    // checks on each of them.
    struct Case {
        FruitSprite* (*make)(FruitModel);
        const char* frame;
    } cases[] = {{&FruitSprite::createFruit, "f3.png"},
                 {&FruitSprite::createLhsFruit, "f3_l.png"},
                 {&FruitSprite::createRhsFruit, "f3_r.png"},
                 {&FruitSprite::createSliceFruit, "f3_s.png"}};
    for (const Case& c : cases) {
        FruitSprite* sprite = c.make(3);
        ASSERT_NE(sprite, nullptr) << c.frame;
        EXPECT_EQ(sprite->getModel(), 3) << c.frame;
        EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::shared().frame(c.frame));
        EXPECT_EQ(sprite->getTextureSize(), sprite->getContentSize());
    }
    FruitSprite* plain = FruitSprite::create("main_dish.png");
    ASSERT_NE(plain, nullptr);
    // A sprite made from a file name reports kind 0, which is also a real fruit kind, so the value
    // alone does not tell the two apart.
    EXPECT_EQ(plain->getModel(), 0);
    EXPECT_EQ(plain->getTextureSize(), engine::Size(100, 24));
}

TEST_F(GameSpritesTest, PlacedFruitSitsOnItsRayAndBreathesOutToOnePointThree) {
    const float half = 150;
    const FruitLayoutModel corner(3, 1, 375); // top-left: 3π/4, radius ≈ 1.03
    auto* scene = engine::Scene::create();
    // The scene has to be running for the director's steps to reach the actions of the nodes below
    // it.
    engine::Director::getInstance().runWithScene(scene);
    auto* board = engine::Node::create();
    scene->addChild(board);

    FruitSprite* fruit = FruitSprite::createFruitAndLayoutWithContentSize(corner, half);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->getModel(), 3);
    EXPECT_EQ(fruit->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(fruit->getScale(), 0.5f);
    // The layout radius is a share of the board's half size, so r is about 1.03 × 150 = 154.5. At
    // 3π/4 that is about 109 left of and above the centre (150, 150), near (41, 259).
    const double r = corner.radius * half;
    const engine::Vec2 place = fruit->getPosition();
    EXPECT_NEAR(place.x, half - r / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(place.y, half + r / std::sqrt(2.0), 1e-3);

    // A bare node runs the animation built by the static function, while the fruit runs the one
    // its factory gave it. Both must trace the same path.
    auto* marker = engine::Node::create();
    marker->setPosition(place);
    marker->runAction(FruitSprite::scaleAnimationWithModel(corner, place, half));
    board->addChild(marker);
    board->addChild(fruit);

    // After 1 s both are at 1.3 times the distance on the same ray; after 2 s back where they began.
    engine::Director::getInstance().step(0.5f);
    engine::Director::getInstance().step(0.5f);
    // 1.3 times the resting distance is about 142 along each axis, which puts both nodes near (8,
    // 292).
    const double out = corner.radius * 1.3 * half / std::sqrt(2.0);
    for (engine::Node* n : {static_cast<engine::Node*>(fruit), marker}) {
        EXPECT_NEAR(n->getPositionX(), half - out, 1e-2);
        EXPECT_NEAR(n->getPositionY(), half + out, 1e-2);
    }
    EXPECT_NEAR(fruit->getRotation(), 180, 1e-2);
    engine::Director::getInstance().step(1.0f);
    EXPECT_NEAR(fruit->getPositionX(), place.x, 1e-2);
    EXPECT_NEAR(marker->getPositionY(), place.y, 1e-2);
}

TEST_F(GameSpritesTest, SlicesPileUpFromThePlateTopAndClearToThePlate) {
    DishNode* dish = DishNode::create();
    ASSERT_NE(dish, nullptr);
    dish->setContentSize({100, 24});
    engine::Sprite* plate = dish->getPlate();
    // The plate is the dish's first child and stays there; slices are added after it, so a child
    // count is one more than the number of slices.
    ASSERT_EQ(dish->getChildrenCount(), 1u);
    EXPECT_EQ(dish->getChildren()[0], plate);
    EXPECT_EQ(plate->getContentSize(), engine::Size(100, 24));
    EXPECT_EQ(plate->getPosition(), engine::Vec2(50, 12));

    // An empty plate: land on the middle of its top edge.
    EXPECT_EQ(dish->getLatestSlicePosition(), engine::Vec2(50, 24));

    FruitSprite* first = dish->addSlice(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // A slice is drawn 40 wide whatever its image: 40 / 88 is about 0.455, which makes the 30 high
    // image about 13.6 high.
    EXPECT_FLOAT_EQ(first->getScale(), 40.0f / 88.0f);
    EXPECT_FLOAT_EQ(first->getPositionY(), 24); // its bottom edge on the plate's top edge
    // Slices are scattered a little sideways, from 4 left to 5 right of the middle at 50, so only
    // a range can be checked. The landing point itself stays in the middle.
    EXPECT_GE(first->getPositionX(), 46);
    EXPECT_LE(first->getPositionX(), 55);
    // The z-order rises by one with each slice, so a later slice is drawn over the ones beneath
    // it.
    EXPECT_EQ(first->getLocalZOrder(), 1);

    // The next half lands on top of the first slice, where the second slice then sits.
    const float drawn = 30 * 40.0f / 88.0f;
    const engine::Vec2 landing = dish->getLatestSlicePosition();
    EXPECT_FLOAT_EQ(landing.x, 50);
    // The pile grows by the drawn height of the slices, not by that of their images: 24, then
    // about 37.6, then about 51.3.
    EXPECT_FLOAT_EQ(landing.y, 24 + drawn);
    FruitSprite* second = dish->addSlice(3);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getPositionY(), landing.y);
    EXPECT_EQ(second->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(dish->getLatestSlicePosition().y, 24 + 2 * drawn);

    EXPECT_EQ(dish->addSlice(5), nullptr); // no slice image for kind 5
    // A slice without an image adds nothing, so the plate and the two slices remain.
    EXPECT_EQ(dish->getChildrenCount(), 3u);

    dish->removeAllSlices();
    ASSERT_EQ(dish->getChildrenCount(), 1u);
    EXPECT_EQ(dish->getChildren()[0], plate);
    EXPECT_EQ(dish->getLatestSlicePosition(), engine::Vec2(50, 24));
}

// The plate image (100 x 24) is stretched over the dish's size, each side on its own, whatever the
// aspect; the drawn quad shows it, and the pile starts from the stretched top edge.
TEST_F(GameSpritesTest, PlateStretchesOverTheDishSize) {
    DishNode* dish = DishNode::create();
    ASSERT_NE(dish, nullptr);
    engine::RecordingRenderer recorder;
    auto drawnCorners = [&] {
        recorder.beginFrame({});
        // Drawn with the identity transform, the vertices come out in the dish's own coordinates
        // and can be compared with its size directly.
        dish->visit(recorder, engine::AffineTransform::identity());
        recorder.endFrame();
        const auto triangles = recorder.triangles();
        EXPECT_EQ(triangles.size(), 1u);
        const auto& v = triangles.at(0)->vertices;
        return std::pair(v.at(0).position, v.at(2).position); // bottom-left, top-right
    };
    // Both sizes differ from the image's proportions, in opposite directions: 300 × 30 stretches
    // it by 3 and 1.25, 60 × 90 by 0.6 and 3.75. Keeping the aspect would fail both.
    for (const engine::Size size : {engine::Size(300, 30), engine::Size(60, 90)}) {
        dish->setContentSize(size);
        EXPECT_FLOAT_EQ(dish->getPlate()->getScale(), 1); // stretched by size, not by scale
        const auto [low, high] = drawnCorners();
        EXPECT_NEAR(low.x, 0, 1e-3) << size.width;
        EXPECT_NEAR(low.y, 0, 1e-3) << size.width;
        EXPECT_NEAR(high.x, size.width, 1e-3) << size.width;
        EXPECT_NEAR(high.y, size.height, 1e-3) << size.width;
        const engine::Vec2 landing = dish->getLatestSlicePosition();
        EXPECT_NEAR(landing.x, size.width / 2, 1e-3);
        EXPECT_NEAR(landing.y, size.height, 1e-3);
    }
}

TEST_F(GameSpritesTest, ShippedAtlasesHoldEveryFruitAndWeapon) {
    // Replaces the fixture folder, so the atlases are read from the game's own resources.
    engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/texture"});
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist"));
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist"));
    // A kind needs four images: the whole fruit, its left and right halves, and the slice for the
    // plate. Raising kFruitKindCount without adding them to the atlas fails here.
    for (FruitModel kind = 0; kind < kFruitKindCount; ++kind) {
        EXPECT_NE(FruitSprite::createFruit(kind), nullptr) << kind;
        EXPECT_NE(FruitSprite::createLhsFruit(kind), nullptr) << kind;
        EXPECT_NE(FruitSprite::createRhsFruit(kind), nullptr) << kind;
        EXPECT_NE(FruitSprite::createSliceFruit(kind), nullptr) << kind;
    }
    // Covers indices 0 to 31, so weapon 31, which has no frame among those made in SetUp, has to
    // come from the atlas.
    for (int index = 0; index < 32; ++index) {
        EXPECT_NE(WeaponSprite::create(index), nullptr) << index;
    }
}

} // namespace
