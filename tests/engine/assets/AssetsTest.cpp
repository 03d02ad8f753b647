// Images, the texture cache and sprite atlases, loaded from small fixtures through FileUtils.
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// Runs image, texture cache and atlas loading end to end against fixture files, through the
// process-wide FileUtils, TextureCache and SpriteFrameCache. Since those singletons outlive a
// test, the fixture resets them before each one and captures log output so that failures can be
// checked by their message. A name is resolved by FileUtils, its texture is shared through
// TextureCache, and an atlas takes its texture from that same cache, so many checks compare
// pointers rather than contents.
const std::string kFixtures = std::string(SLICE_SOURCE_DIR) + "/tests/engine/assets/fixtures";

class AssetsTest : public ::testing::Test {
  protected:
    // Also undoes what an earlier test changed: one of them leaves the resource root pointing at a
    // temporary folder it has deleted.
    void SetUp() override {
        FileUtils::shared().setResourceRoot(kFixtures);
        FileUtils::shared().setSearchPaths({});
        TextureCache::shared().removeAllTextures();
        SpriteFrameCache::shared().removeAll();
        // The sink gets only a view of the text, so each message is copied. It captures this
        // fixture, so it must be taken out again before the fixture is destroyed.
        previous_ = setLogSink([this](LogLevel, std::string_view m) { messages_.emplace_back(m); });
    }
    void TearDown() override {
        setLogSink(previous_);
        // Lets go of whatever the test left waiting in the pool, so it cannot keep textures in use
        // during the next test.
        AutoreleasePool::current().drain();
    }

    // Matches a substring in any message since the test began; nothing clears the list between
    // checks.
    bool logged(const std::string& part) const {
        for (const auto& m : messages_) {
            if (m.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> messages_;
    LogSink previous_;
};

// Rows are stored one after another at four bytes a pixel: (45, 5) in a 64 wide image starts at
// byte (5 * 64 + 45) * 4 = 1460. There is no bounds check, so x and y must lie inside the image.
const uint8_t* pixelAt(const Texture* t, int x, int y) {
    return &t->pixels()[(static_cast<std::size_t>(y) * t->pixelsWide() + x) * 4];
}

} // namespace

TEST_F(AssetsTest, TextureHasRealSizeStraightAlphaAndIsCachedByFullPath) {
    Texture* t = TextureCache::shared().addImage("atlas.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 64);
    EXPECT_EQ(t->pixelsHigh(), 32);
    const uint8_t* red = pixelAt(t, 0, 0);
    EXPECT_EQ((std::vector<int>{red[0], red[1], red[2], red[3]}), (std::vector<int>{255, 0, 0, 255}));
    // Half-transparent blue keeps its full colour (not premultiplied).
    const uint8_t* blue = pixelAt(t, 45, 5);
    // Premultiplied, the blue channel would read 128 here instead of 255.
    EXPECT_EQ((std::vector<int>{blue[0], blue[1], blue[2], blue[3]}), (std::vector<int>{0, 0, 255, 128}));

    // The same file by its absolute path (a downloaded picture's way in) is the same texture.
    EXPECT_EQ(TextureCache::shared().addImage(kFixtures + "/atlas.png"), t);
    EXPECT_EQ(TextureCache::shared().addImage("./atlas.png"), t);
    EXPECT_EQ(TextureCache::shared().size(), 1u);
    EXPECT_EQ(TextureCache::shared().textureForKey("atlas.png"), t);
}

// A name asked for again finds its texture without a new look along the search paths, yet follows the
// paths when they change, and the cache lets go of what nothing else holds.
TEST_F(AssetsTest, NamesFollowTheSearchPathsAndUnusedTexturesGo) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    // Both folders offer the same name with different pictures, so only the search path order
    // decides which one is found.
    std::filesystem::copy_file(kFixtures + "/atlas.png", dir / "a" / "picture.png");
    std::filesystem::copy_file(kFixtures + "/small.png", dir / "b" / "picture.png");
    FileUtils::shared().setResourceRoot(dir.string());
    FileUtils::shared().setSearchPaths({"a"});
    // Held by a RefPtr because it must outlive the drain and the clean-up below; the second
    // texture is deliberately left as a plain pointer.
    RefPtr<Texture> first(TextureCache::shared().addImage("picture.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("picture.png"), first.get());
    // The old folder stays on the list, so a remembered result would still point to a reachable
    // file; only the order makes it out of date.
    FileUtils::shared().setSearchPaths({"b", "a"});
    Texture* second = TextureCache::shared().addImage("picture.png");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get()) << "the new first search path's file";
    EXPECT_EQ(second->path(), (dir / "b" / "picture.png").string());

    // Drained first, so that a reference still waiting in the pool cannot count as a holder. Of
    // the two textures, the second then goes and is not to be used after this.
    AutoreleasePool::current().drain();
    EXPECT_EQ(TextureCache::shared().removeUnusedTextures(), 1u) << "only the one held here stays";
    EXPECT_EQ(TextureCache::shared().size(), 1u);
    // Looked up by full path, since the bare name now leads to the file in "b".
    EXPECT_EQ(TextureCache::shared().textureForKey((dir / "a" / "picture.png").string()), first.get());
    first.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(AssetsTest, MissingOrUndecodableImagesGiveNull) {
    EXPECT_EQ(TextureCache::shared().addImage("no_such.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage(""), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("broken.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("/nowhere/at/all.png"), nullptr);
    // A failed load leaves no entry behind.
    EXPECT_EQ(TextureCache::shared().size(), 0u);
    EXPECT_TRUE(logged("no_such.png"));
    EXPECT_TRUE(logged("broken.png"));
}

TEST_F(AssetsTest, AtlasFramesHaveSizeRotationOffsetAndOriginalSize) {
    // Succeeds even though one of its frames is rejected, as checked further down.
    ASSERT_TRUE(SpriteFrameCache::shared().addAtlas("atlas.plist"));
    auto& cache = SpriteFrameCache::shared();

    SpriteFrame* plain = cache.frame("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(plain->getOriginalSize(), Size(20, 10));

    SpriteFrame* turned = cache.frame("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The size is given as displayed, 30 by 12, though the pixels are stored 12 by 30.
    EXPECT_EQ(turned->getRect().size, Size(30, 12));
    EXPECT_EQ(turned->getOriginalSize(), Size(30, 12));
    // Displayed corners BL, BR, TL, TR map back into the stored (turned) pixels 12 wide, 30 high at (20, 0).
    Vec2 uv[4];
    // Coordinates are fractions of the 64 by 32 texture. The displayed width runs along v, from 0
    // to 30, and the displayed height along u, from 20 to 20 + 12 = 32.
    turned->cornerTexCoords(uv);
    EXPECT_EQ(uv[0], Vec2(20 / 64.f, 0));
    EXPECT_EQ(uv[1], Vec2(20 / 64.f, 30 / 32.f));
    EXPECT_EQ(uv[2], Vec2(32 / 64.f, 0));
    EXPECT_EQ(uv[3], Vec2(32 / 64.f, 30 / 32.f));

    SpriteFrame* trimmed = cache.frame("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -1.5f));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(20, 16));
    // Centre (10, 8) moved by the offset, less half the trimmed size.
    EXPECT_EQ(trimmed->trimmedRectInNode(), Rect(7, 1.5f, 10, 10));

    EXPECT_EQ(plain->getTexture(), TextureCache::shared().addImage("atlas.png"));
    // A frame that lies outside the image is left out, with a message; the others load.
    EXPECT_EQ(cache.frame("outside.png"), nullptr);
    EXPECT_TRUE(logged("outside.png"));
    // The comparison is exact, so it fixes the order of the names as well as the absence of the
    // rejected frame.
    EXPECT_EQ(cache.frameNamesOfAtlas("atlas.plist"),
              (std::vector<std::string>{"plain.png", "turned.png", "trimmed.png"}));
    EXPECT_EQ(cache.frame("nothing.png"), nullptr);
}

TEST_F(AssetsTest, BrokenAtlasesAddNothing) {
    struct Case {
        const char* file;
        const char* message;
    };
    // The cases fail at different points: the image, the frame list, the file itself, and a file
    // that is no property list at all.
    for (Case c : {Case{"missing_image.plist", "no_such_atlas.png"}, Case{"no_frames.plist", "no frames"},
                   Case{"no_such.plist", "no_such.plist"}, Case{"broken.png", "malformed"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(SpriteFrameCache::shared().addAtlas(c.file));
        EXPECT_FALSE(SpriteFrameCache::shared().isAtlasLoaded(c.file));
        // Messages of earlier cases are still in the list, so each case looks for a text of its
        // own.
        EXPECT_TRUE(logged(c.message));
    }
    // Asked after all the failures, so a frame left under this name by any of them would show.
    EXPECT_EQ(SpriteFrameCache::shared().frame("lost.png"), nullptr);
}
