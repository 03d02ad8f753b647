// Shared set-up for the graphics tests: the asset fixtures on the search path, a recording
// renderer, and one frame drawn from a root node without a director.
#pragma once

#include "engine/assets/FontRegistry.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <string>

namespace graphics_test {

inline const std::string kFixtures = std::string(SLICE_SOURCE_DIR) + "/tests/engine/assets/fixtures";
inline const std::string kFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";

class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::shared().setResourceRoot(kFixtures);
        engine::FileUtils::shared().setSearchPaths({});
        engine::FontRegistry::shared().clear();
        engine::FontRegistry::shared().setDefaultFont(kFont);
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("atlas.plist"));
    }
    void TearDown() override {
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::FontRegistry::shared().clear();
        engine::AutoreleasePool::current().drain();
    }

    // Draws `root` (parent transform: identity) into the recorder, as one frame.
    const engine::RecordingRenderer& draw(engine::Node* root) {
        recorder_.beginFrame({});
        root->visit(recorder_, engine::AffineTransform::identity());
        recorder_.endFrame();
        return recorder_;
    }

    engine::RecordingRenderer recorder_;
};

} // namespace graphics_test
