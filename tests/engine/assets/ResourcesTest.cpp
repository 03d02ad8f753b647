// Every image, atlas frame and font the resource manifest names loads through the engine, at the
// pixel size the manifest records.
#include "engine/assets/FontRegistry.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextLayout.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/storage/FileUtils.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace engine;

namespace {

const std::string kResources = std::string(SLICE_SOURCE_DIR) + "/resources";

// The tests walk the lists in the manifest instead of naming files, so a resource added there is
// covered without a change here. SetUp must run first: it loads the manifest and sets the root and
// search paths by which the bare names are found.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ifstream in(kResources + "/manifest.json");
        // The manifest is committed with the resources: without it nothing would be checked.
        ASSERT_TRUE(in) << "no resources/manifest.json";
        // With exceptions turned off, malformed JSON yields a discarded value instead of a throw.
        // That value is not an object, so the next line stops the test; a fatal failure in SetUp
        // keeps the test body from running.
        manifest_ = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(manifest_.is_object());
        FileUtils::shared().setResourceRoot(kResources);
        FileUtils::shared().setSearchPaths(manifest_.value("searchPaths", std::vector<std::string>{}));
        TextureCache::shared().removeAllTextures();
        SpriteFrameCache::shared().removeAll();
        FontRegistry::shared().clear();
    }
    void TearDown() override {
        // Emptied again afterwards, so that the real resources do not stay in the shared caches
        // for a later test in the same process.
        TextureCache::shared().removeAllTextures();
        SpriteFrameCache::shared().removeAll();
        FontRegistry::shared().clear();
        AutoreleasePool::current().drain();
    }
    nlohmann::json manifest_;
};

} // namespace

TEST_F(ResourcesTest, EveryImageLoadsAtItsRecordedPixelSize) {
    ASSERT_TRUE(manifest_.contains("images"));
    for (const auto& [name, entry] : manifest_["images"].items()) {
        SCOPED_TRACE(name);
        Texture* texture = TextureCache::shared().addImage(name);
        // A missing image ends the whole test, since texture is used just below. A wrong size is
        // only an EXPECT, so the loop goes on and reports further mismatches.
        ASSERT_NE(texture, nullptr);
        // Recording the pixel size is optional; an entry without it is checked for loading only.
        if (entry.contains("pixels")) {
            EXPECT_EQ(texture->pixelsWide(), entry["pixels"][0].get<int>());
            EXPECT_EQ(texture->pixelsHigh(), entry["pixels"][1].get<int>());
        }
    }
}

TEST_F(ResourcesTest, EveryAtlasFrameIsFoundWithItsImage) {
    ASSERT_TRUE(manifest_.contains("atlases"));
    // Counted across all the atlases, so one turned frame in any of them is enough.
    int rotated = 0;
    for (const auto& [plist, entry] : manifest_["atlases"].items()) {
        SCOPED_TRACE(plist);
        ASSERT_TRUE(SpriteFrameCache::shared().addAtlas(plist));
        Texture* image = TextureCache::shared().addImage(entry.value("image", ""));
        for (const auto& frameName : entry["frames"]) {
            SpriteFrame* frame = SpriteFrameCache::shared().frame(frameName.get<std::string>());
            ASSERT_NE(frame, nullptr) << frameName;
            // addAtlas has already loaded the image, so the same pointer is expected here, not
            // merely equal pixels.
            EXPECT_EQ(frame->getTexture(), image);
            EXPECT_GT(frame->getOriginalSize().width, 0);
            rotated += frame->isRotated() ? 1 : 0;
        }
        // The loop finds each listed frame; equal counts also catch a frame in the atlas that the
        // manifest does not list.
        EXPECT_EQ(SpriteFrameCache::shared().frameNamesOfAtlas(plist).size(), entry["frames"].size());
    }
    // The packer turns some tall weapons; those must come back the right way up.
    EXPECT_GT(rotated, 0);
}

TEST_F(ResourcesTest, EveryFontNameResolvesToARealFont) {
    // Has to come before the loop, because SetUp cleared the registry and the names resolve
    // through this mapping.
    ASSERT_TRUE(FontRegistry::shared().loadMapping(manifest_["fonts"].value("mapping", "fonts.json")));
    for (const auto& [name, path] : manifest_["fonts"]["names"].items()) {
        SCOPED_TRACE(name);
        // "default" is the manifest's key for the fallback and not a font name, so it skips the
        // name lookups and is asked for below with an empty fontName.
        if (name != "default") {
            EXPECT_TRUE(FontRegistry::shared().isKnown(name));
            EXPECT_EQ(FontRegistry::shared().resolve(name), path.get<std::string>());
        }
        TextStyle style;
        style.fontName = name == "default" ? "" : name;
        style.fontSize = 16;
        TextLayout layout = TextLayout::compute("Slice Spin", style);
        // The layout reports the font it used, so a recorded file that exists but cannot be opened
        // as a font shows up here as the fallback's path.
        EXPECT_EQ(layout.fontPath(), path.get<std::string>());
        EXPECT_GT(layout.textSize().width, 40);
    }
}
