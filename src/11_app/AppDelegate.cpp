#include "app/AppDelegate.h"

#include "app/loading/LoadingScene.h"
#include "app/main/GameScene.h"
#include "bridge/Bridge.h"
#include "engine/assets/TextImageCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/FileUtils.h"
#include "features/account/ProfileWindow.h"
#include "features/account/SettingWindow.h"
#include "features/checkin/CheckinNode.h"
#include "features/invite/InviteScene.h"
#include "features/invite/InviteWindow.h"
#include "features/offerwall/OfferwallNode.h"
#include "features/offerwall/PromoNode.h"
#include "features/shop/ShopScene.h"
#include "features/wheel/WheelNode.h"
#include "game/armory/WeaponScene.h"
#include "game/data/FileCenter.h"
#include "scene/ContainerScene.h"
#include "scene/Navigator.h"

#include <algorithm>

namespace {

// A route: a new scene of that kind in place of the running one, with no transition (nothing when it
// could not be made).
template <class SceneType> void replaceWith() {
    if (SceneType* scene = SceneType::create()) {
        engine::Director::getInstance().replaceScene(scene);
    }
}

} // namespace

const std::vector<std::string>& AppDelegate::searchPaths() {
    static const std::vector<std::string> paths{"texture", "animation", "font", "res", "audio"};
    return paths;
}

float AppDelegate::contentScaleForFrameHeight(float heightPixels) {
    struct Reference {
        float width, height;
    };
    constexpr Reference kSmall{480, 320}, kMedium{1024, 768}, kLarge{2048, 1536};
    const Reference& r = heightPixels > 768 ? kLarge : heightPixels > 320 ? kMedium : kSmall;
    return std::min(r.height / kDesignHeight, r.width / kDesignWidth);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::FileUtils::shared().setSearchPaths(searchPaths());
    // The game scene plays in a physics world; scenes made with physics get ours.
    engine::PhysicsWorld::installSceneFactory();
    // The game-data files are resources the game cannot play without: a fault stops start-up with
    // one message that names the file and what is wrong with it.
    if (const std::string& fault = FileCenter::getInstance()->loadError(); !fault.empty()) {
        engine::logError("start-up stopped: " + fault);
        qn::Bridge::getInstance()->print("start-up stopped: " + fault);
        return false;
    }

    if (!host_.hasView() && !host_.createView(kTitle)) {
        return false;
    }

    auto& director = engine::Director::getInstance();
    director.setFrameInterval(kFrameInterval);
    // Leaving a scene releases the images only it used, and the text images no label shows.
    director.setSceneLeftHandler([] {
        engine::TextureCache::shared().removeUnusedTextures();
        engine::TextImageCache::shared().removeUnused();
    });
    director.setDesignResolution({kDesignWidth, kDesignHeight});
    director.setContentScaleFactor(contentScaleForFrameHeight(director.getFrameSize().height));

    installRoutes();
    ContainerScene* first = createFirstScene();
    if (first == nullptr) {
        return false;
    }
    director.runWithScene(first);

    qn::Bridge::getInstance()->report("GameLaunch", "");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopFrameLoop();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startFrameLoop();
}

ContainerScene* AppDelegate::createFirstScene() {
    return LoadingScene::create();
}

void AppDelegate::installRoutes() {
    Navigator& navigator = Navigator::getInstance();
    // Every way back to the home screen builds a new main game scene, with no transition.
    navigator.setRoute(Navigator::Destination::Home, replaceWith<GameScene>);
    navigator.setRoute(Navigator::Destination::Invite, replaceWith<InviteScene>);
    navigator.setRoute(Navigator::Destination::Shop, replaceWith<ShopScene>);
    navigator.setRoute(Navigator::Destination::Armory, replaceWith<WeaponScene>);

    // The modal screens of the home screen.
    navigator.setScreen(Navigator::Screen::Wheel, [] { return WheelNode::create(); });
    navigator.setScreen(Navigator::Screen::Checkin, [] { return CheckinNode::create(); });
    navigator.setScreen(Navigator::Screen::InvitePrompt, [] { return InviteWindow::create(); });
    navigator.setScreen(Navigator::Screen::Offerwall, [] { return OfferwallNode::create(); });
    navigator.setScreen(Navigator::Screen::Promo, [] { return PromoNode::create(); });
    navigator.setScreen(Navigator::Screen::Settings, [] { return SettingWindow::create(); });
    navigator.setScreen(Navigator::Screen::Profile, [] { return ProfileWindow::create(); });
}
