// A remote picture against the development server's pictures: downloaded once into the cache, then
// taken from it without a request; decoded off the main thread at the size it is shown at, within the
// picture cache's budget; the shown size kept; nothing for an owner that left or a failed download.
#include "kit/RemotePicture.h"

#include "DevServer.h"
#include "Pictures.h"
#include "ScreenDriver.h"
#include "engine/assets/PictureCache.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A node that starts asynchronous work registers while it is on stage.
struct Owner : engine::Node {
    static Owner* create() { return engine::createObject<Owner>(); }
    void onEnter() override {
        Node::onEnter();
        // Registration follows the stage: an owner taken off its parent is unregistered by onExit,
        // and a picture that arrives later finds it gone.
        NodeAvailable::getInstance()->enter(this);
    }
    void onExit() override {
        Node::onExit();
        NodeAvailable::getInstance()->exit(this);
    }
};

class RemotePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = screen.runScene();
        ASSERT_TRUE(screen.startServer());
        url = screen.server()->apiBaseUrl() + "/static/cards/amazon.png";
        owner = Owner::create();
        scene->addChild(owner);
        sprite = engine::Sprite::create();
        // The size is set before any picture is there, so the test can tell whether the texture's
        // own size replaces it.
        sprite->setContentSize({109, 79});
        owner->addChild(sprite);
    }

    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
    Owner* owner = nullptr;
    engine::Sprite* sprite = nullptr;
    std::string url;
};

TEST_F(RemotePictureTest, ADownloadedPictureKeepsTheShownSizeAndTheNextComesFromTheCache) {
    kp::RemotePicture::show(owner, sprite, url, {109, 79});
    EXPECT_EQ(sprite->getTexture(), nullptr) << "not before the download";
    ASSERT_TRUE(screen.waitUntil([&] { return sprite->getTexture() != nullptr; }));
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{109, 79}));
    EXPECT_TRUE(engine::FileUtils::shared().isFileExist(Server::getServer()->getLoaclStoreImagePath(url)));

    engine::Button* button = engine::Button::create();
    owner->addChild(button);
    kp::RemotePicture::showOnButton(owner, button, url, {57, 57});
    ASSERT_TRUE(screen.waitUntil([&] { return button->hasNormalImage(); })) << "from the cached file";
    EXPECT_EQ(button->getContentSize(), (engine::Size{57, 57}));
    // The same picture at the same size again comes from memory at once.
    engine::Sprite* again = engine::Sprite::create();
    owner->addChild(again);
    kp::RemotePicture::show(owner, again, url, {109, 79});
    EXPECT_EQ(again->getTexture(), sprite->getTexture());
}

TEST_F(RemotePictureTest, LargePicturesAreDecodedOffTheMainThreadAtTheSizeShownWithinABudget) {
    // Six pictures of 1090 x 790 in the cache folder, shown at 109 x 79 points.
    constexpr int kPictures = 6;
    std::vector<uint8_t> rgba(std::size_t{1090} * 790 * 4, 0xff);
    const std::string png = devserver::encodePng(1090, 790, rgba);
    const engine::ImageSize shown = kp::RemotePicture::pixelsFor({109, 79});
    const std::size_t each =
        static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height) * 4;
    auto& cache = engine::PictureCache::shared();
    const std::size_t budget = cache.budget();
    cache.clear();
    cache.setBudget(3 * each);
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < kPictures; ++i) {
        const std::string picture = url + "?n=" + std::to_string(i);
        std::ofstream(Server::getServer()->getLoaclStoreImagePath(picture), std::ios::binary) << png;
        sprites.push_back(engine::Sprite::create());
        owner->addChild(sprites.back());
        kp::RemotePicture::show(owner, sprites.back(), picture, {109, 79});
        EXPECT_EQ(sprites.back()->getTexture(), nullptr) << "not decoded by the call";
    }
    ASSERT_TRUE(screen.waitUntil([&] {
        return std::all_of(sprites.begin(), sprites.end(),
                           [](auto* s) { return s->getTexture() != nullptr; });
    }));
    for (engine::Sprite* s : sprites) {
        EXPECT_LE(s->getTexture()->pixelsWide(), shown.width);
        EXPECT_LE(s->getTexture()->pixelsHigh(), shown.height);
        EXPECT_EQ(s->getContentSize(), (engine::Size{109, 79}));
    }
    EXPECT_LE(cache.bytes(), 3 * each);
    EXPECT_EQ(cache.size(), 3u); // the least recently used went
    cache.setBudget(budget);
}

TEST_F(RemotePictureTest, AnOwnerThatLeftOrAFailedDownloadLeavesThePictureAsItWas) {
    // Removing the owner would let its sprite go as well; this reference keeps the sprite readable
    // to the end.
    engine::RefPtr<engine::Sprite> held(sprite);
    kp::RemotePicture::show(owner, sprite, url, {109, 79});
    // The owner leaves while its request is still open, so the picture must be dropped on arrival.
    owner->removeFromParent();
    bool other = false;
    Owner* second = Owner::create();
    scene->addChild(second);
    kp::RemotePicture::fetch(second, screen.server()->apiBaseUrl() + "/static/no-such.png",
                             [&](const std::string&) { other = true; });
    // An empty address and a missing file share one flag: neither may reach its callback.
    kp::RemotePicture::fetch(second, "", [&](const std::string&) { other = true; });
    // The first download lands in the cache meanwhile.
    ASSERT_TRUE(screen.waitUntil([&] {
        return engine::FileUtils::shared().isFileExist(Server::getServer()->getLoaclStoreImagePath(url));
    }));
    // The stored file shows that the download succeeded; the extra half second gives a late
    // callback time to do harm before the checks.
    screen.advance(0.5);
    EXPECT_EQ(held->getTexture(), nullptr);
    EXPECT_FALSE(other);
}

} // namespace
