/*
 * Starts the game and ties the director's frame loop to the application's trips to the background
 * and back. Launch sets up the resource paths, checks the game data, makes sure there is a view,
 * gives the director its resolution and then runs a first scene that shows a start message. A
 * failure on the way makes launch answer false, and the launch event is reported only once the
 * scene has been handed over.
 */
#include "app/AppDelegate.h"

#include "app/base/ContainerScene.h"
#include "bridge/Bridge.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/FileUtils.h"
#include "game/data/FileCenter.h"

#include <algorithm>

const std::vector<std::string>& AppDelegate::searchPaths() {
    static const std::vector<std::string> paths{"texture", "animation", "font", "res", "audio"};
    return paths;
}

// The smaller of the height and width ratios to the design size wins. A limit belongs to the lower
// class: a frame 320 pixels high takes kSmall, 321 to 768 take kMedium, and 769 or more take
// kLarge.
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

    // A view the host already has is kept. This comes before the director's set-up because the
    // content scale below is worked out from the frame height.
    if (!host_.hasView() && !host_.createView(kTitle)) {
        return false;
    }

    auto& director = engine::Director::getInstance();
    director.setFrameInterval(kFrameInterval);
    director.setDesignResolution({kDesignWidth, kDesignHeight});
    director.setContentScaleFactor(contentScaleForFrameHeight(director.getFrameSize().height));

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
    ContainerScene* scene = ContainerScene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    auto& director = engine::Director::getInstance();
    engine::Vec2 centre = director.getVisibleOrigin() + engine::Vec2{director.getVisibleSize().width / 2,
                                                                     director.getVisibleSize().height / 2};
    // The label is optional: without it the scene is returned empty and start-up goes on.
    if (engine::Label* label =
            engine::Label::createWithSystemFont("Slice Spin is starting\xE2\x80\xA6", "", 24)) {
        label->setName("startingLabel");
        label->setPosition(centre);
        scene->addChild(label);
    }
    return scene;
}
