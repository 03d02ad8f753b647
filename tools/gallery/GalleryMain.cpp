// Draws every registered gallery entry off-screen at 375 × 812 with the real renderer and writes
// <out>/<name>.png and <out>/README.md, the index page.
//   gallery [--out DIR] [--only NAME] [--list]
#include "Gallery.h"
#include "app/AppDelegate.h"
#include "engine/assets/FontRegistry.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "scene/ContainerScene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fresh state for one entry: settings in a folder of its own, the player's numbers, the director.
void prepare(const fs::path& data, engine::Size frame) {
    // The folder is emptied for each entry, so nothing saved by the one before it can show up in
    // the next picture.
    fs::remove_all(data);
    fs::create_directories(data);
    auto& files = engine::FileUtils::shared();
    files.setWritablePath(data.string());
    // The store is opened on the empty folder before the three load() calls below, so that they
    // start from fresh settings.
    engine::SettingsStore::shared().open((data / "settings.json").string());
    Player* player = Player::getPlayer();
    player->load();
    // Set after load(), which could otherwise overwrite these numbers.
    player->coins = 1280;
    player->diamonds = 360;
    player->level = 7;
    Store::getStore()->load();
    User::getUser()->load();
    auto& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize(frame);
    director.setDesignResolution({AppDelegate::kDesignWidth, AppDelegate::kDesignHeight});
    // The scale follows the entry's own frame height, so it has to be set again for each entry.
    director.setContentScaleFactor(AppDelegate::contentScaleForFrameHeight(frame.height));
    // Seeding for each entry gives it the same rand() sequence whether it is drawn alone with
    // --only or after many others.
    std::srand(1);
}

// A bare pipe would end the table cell, so "a|b" becomes "a\|b".
std::string markdownCell(std::string text) {
    std::string out;
    for (char c : text) {
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    fs::path out = fs::path(SLICE_SOURCE_DIR) / "docs" / "screens";
    std::string only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value matches only when another argument follows. A trailing
        // "--out" therefore falls through to the usage message and exit code 2.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else {
            std::fprintf(stderr, "usage: gallery [--out DIR] [--only NAME] [--list]\n");
            return 2;
        }
    }
    const std::vector<gallery::Entry> all = gallery::entries();
    // Listing ends here, before any target or renderer is made, so it works without graphics. Name
    // and caption are separated by a tab.
    if (list) {
        for (const auto& entry : all) {
            std::printf("%s\t%s\n", entry.name.c_str(), entry.caption.c_str());
        }
        return 0;
    }

    auto& files = engine::FileUtils::shared();
    files.setResourceRoot((fs::path(SLICE_SOURCE_DIR) / "resources").string());
    files.setSearchPaths(AppDelegate::searchPaths());
    engine::FontRegistry::shared().clear();
    std::string error;
    // One off-screen target per frame size, made when an entry first asks for it.
    std::unique_ptr<engine::OffscreenTarget> target;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Size targetSize;
    std::error_code ec;
    fs::create_directories(out, ec);
    // The process id in the name keeps two galleries running at once from wiping each other's
    // settings.
    const fs::path data = fs::temp_directory_path() / ("gallery-" + std::to_string(::getpid()));

    int failures = 0;
    int written = 0;
    for (const auto& entry : all) {
        if (!only.empty() && entry.name != only) {
            continue;
        }
        if (target == nullptr || !(targetSize == entry.frame)) {
            // The renderer was built on the old target's renderer, so it must go before the
            // assignment below destroys that target.
            renderer.reset();
            target = engine::OffscreenTarget::create(static_cast<int>(entry.frame.width),
                                                     static_cast<int>(entry.frame.height), &error);
            // Without a target no picture can be drawn, so this ends the run, whereas a picture
            // that fails to save is only counted and the loop goes on.
            if (target == nullptr) {
                std::fprintf(stderr, "gallery: no off-screen target: %s\n", error.c_str());
                return 1;
            }
            renderer = std::make_unique<engine::SdlRenderer>(target->renderer());
            renderer->setClearColor({0, 0, 0, 255});
            targetSize = entry.frame;
        }
        prepare(data, entry.frame);
        auto& director = engine::Director::getInstance();
        // Comes after prepare(), which resets the director.
        director.setRenderer(renderer.get());
        {
            // The stage lives until the end of this block, so a server started by the entry is
            // still there while the scene is torn down and the queues are drained.
            gallery::Stage stage;
            // The plain scene must be running before build() is called, because the entry may add
            // nodes to it through the stage.
            director.runWithScene(ContainerScene::create());
            entry.build(stage);
            stage.advance(entry.settle);
            // Runs even when settle is 0 and advance() steps no frame, so there is a drawn frame
            // to save in any case.
            director.step(1.0f / 60.0f); // the frame that is saved
            const fs::path png = out / (entry.name + ".png");
            if (target->savePng(png.string(), &error)) {
                std::printf("%s\n", png.c_str());
                ++written;
            } else {
                std::fprintf(stderr, "gallery: %s: %s\n", entry.name.c_str(), error.c_str());
                ++failures;
            }
            // The scene goes first, then the renderer pointer, and only then are queued calls and
            // autoreleased objects drained, so that whatever the teardown leaves behind is cleared
            // before the next entry.
            director.reset();
            director.setRenderer(nullptr);
            engine::MainQueue::shared().drain();
            engine::AutoreleasePool::current().drain();
        }
        // Cached textures must not carry over, because the next entry may have another frame size
        // and so another renderer.
        engine::TextureCache::shared().removeAllTextures();
    }
    fs::remove_all(data, ec);

    // A run with --only leaves the index page as it is; a full run writes it anew from all the
    // entries.
    if (only.empty()) {
        std::ofstream index(out / "README.md");
        index
            << "# Screens\n\n"
            << "Every screen and kit node, drawn off-screen at 375 × 812 (unless the name says another size) "
               "by `scripts/gallery` (the entries "
               "are\n"
            << "registered in `tools/gallery/screens/`, one file per screen family).\n\n"
            << "| name | what it shows | picture |\n|---|---|---|\n";
        for (const auto& entry : all) {
            index << "| `" << entry.name << "` | " << markdownCell(entry.caption) << " | ![" << entry.name
                  << "](" << entry.name << ".png) |\n";
        }
    }
    engine::HttpClient::shared().shutdown();
    std::printf("gallery: %d pictures in %s\n", written, out.c_str());
    // One picture that could not be saved is enough for exit code 1, even though the others were
    // written.
    return failures == 0 ? 0 : 1;
}
