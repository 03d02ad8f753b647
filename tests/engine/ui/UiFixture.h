// A running scene on the director for widget tests, with touches fed through its dispatcher.
#pragma once

#include "engine/assets/FontRegistry.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <string>

namespace ui_test {

inline const std::string kFixtures = std::string(SLICE_SOURCE_DIR) + "/tests/engine/assets/fixtures";

class UiTest : public ::testing::Test {
  protected:
    // A derived fixture that overrides this must call it before adding widgets, since scene_ is
    // null until it has run. The director is reset before the new scene starts, so each test
    // begins on a fresh one.
    void SetUp() override {
        engine::FileUtils::shared().setResourceRoot(kFixtures);
        engine::FileUtils::shared().setSearchPaths({});
        engine::FontRegistry::shared().setDefaultFont(
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf");
        auto& director = engine::Director::getInstance();
        director.reset();
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
    }
    // The director is reset before the textures and fonts are cleared, and the pool is drained
    // last. scene_ keeps its old value, so derived fixtures must finish their own cleanup before
    // calling this.
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::TextureCache::shared().removeAllTextures();
        engine::FontRegistry::shared().clear();
        engine::AutoreleasePool::current().drain();
    }

    engine::EventDispatcher& events() { return engine::Director::getInstance().getEventDispatcher(); }
    void tap(engine::Vec2 at, int id = 1) {
        events().touchBegan(id, at);
        events().touchEnded(id, at);
    }
    // Draws the running scene into the recorder, as one frame.
    const engine::RecordingRenderer& draw() {
        // The identity transform adds no offset of its own to the recorded rectangles. The result
        // refers to recorder_, so a later draw() reuses the same object.
        recorder_.beginFrame({});
        scene_->visit(recorder_, engine::AffineTransform::identity());
        recorder_.endFrame();
        return recorder_;
    }

    engine::Scene* scene_ = nullptr;
    engine::RecordingRenderer recorder_;
};

} // namespace ui_test
