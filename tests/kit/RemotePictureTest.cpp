// A remote picture against the development server's pictures: downloaded once into the cache, then
// taken from it at once; the shown size kept; nothing for an owner that left or a failed download.
#include "kit/RemotePicture.h"

#include "DevServer.h"
#include "ScreenDriver.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <gtest/gtest.h>

namespace {

// A node that starts asynchronous work registers while it is on stage.
struct Owner : engine::Node {
    static Owner* create() { return engine::createObject<Owner>(); }
    void onEnter() override {
        Node::onEnter();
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
    EXPECT_TRUE(button->hasNormalImage()) << "the cached file answers at once";
    EXPECT_EQ(button->getContentSize(), (engine::Size{57, 57}));
}

TEST_F(RemotePictureTest, AnOwnerThatLeftOrAFailedDownloadLeavesThePictureAsItWas) {
    engine::RefPtr<engine::Sprite> held(sprite);
    kp::RemotePicture::show(owner, sprite, url, {109, 79});
    owner->removeFromParent();
    bool other = false;
    Owner* second = Owner::create();
    scene->addChild(second);
    kp::RemotePicture::fetch(second, screen.server()->apiBaseUrl() + "/static/no-such.png",
                             [&](const std::string&) { other = true; });
    kp::RemotePicture::fetch(second, "", [&](const std::string&) { other = true; });
    // The first download lands in the cache meanwhile.
    ASSERT_TRUE(screen.waitUntil([&] {
        return engine::FileUtils::shared().isFileExist(Server::getServer()->getLoaclStoreImagePath(url));
    }));
    screen.advance(0.5);
    EXPECT_EQ(held->getTexture(), nullptr);
    EXPECT_FALSE(other);
}

} // namespace
