#include "app/main/GameScene.h"

#include "analytics/FruitReport.h"
#include "app/main/GameFgNode.h"
#include "app/main/UnreadMessages.h"
#include "bridge/Bridge.h"
#include "engine/core/Director.h"
#include "game/backdrop/GameBgNode.h"
#include "game/backdrop/LevelIndicator.h"
#include "game/round/GameNode.h"
#include "kit/AdSimulation.h"
#include "kit/Alert.h"
#include "modal/Container.h"
#include "model/Store.h"
#include "model/User.h"
#include "prompts/BackWindow.h"
#include "scene/Navigator.h"

GameScene* GameScene::create() {
    return createPhysicsScene<GameScene>();
}

bool GameScene::initWithPhysics() {
    // The backdrop and the game node (the game node's host is this scene), then the home overlay.
    if (!PlayScene::initWithPhysics()) {
        return false;
    }
    setName("GameScene");
    fg_ = GameFgNode::create();
    if (fg_ == nullptr) {
        return false;
    }
    auto& director = engine::Director::getInstance();
    fg_->setContentSize(director.getVisibleSize());
    fg_->setPosition(director.getVisibleOrigin());
    addChild(fg_, 2);

    unread_messages::fetchAndRead();
    qn::Bridge::getInstance()->setBackButtonDidTapCallback([] {
        if (!kp::AdSimulation::takeBackButton()) {
            ContainerScene::routeBackButton();
        }
    });
    qn::Bridge::getInstance()->report("GameHome", "");
    return true;
}

void GameScene::onEnter() {
    PlayScene::onEnter();
    if (!Store::getStore()->checkedIn) {
        Navigator::show(Navigator::Screen::Checkin);
    }
    // Once per process, stacked above the check-in when both are due.
    if (!User::getUser()->hasInviter() && !invitationPromptShown_ &&
        Navigator::show(Navigator::Screen::InvitePrompt)) {
        invitationPromptShown_ = true;
    }
}

GameScene* GameScene::running() {
    return dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
}

void GameScene::gameStart() {
    fg_->setVisible(false);
    if (LevelIndicator* indicator = getGameBgNode()->getLevelIndicator()) {
        indicator->updateProgress(0);
    }
    getGameNode()->gameStart();
}

void GameScene::gameEnd() {
    if (LevelIndicator* indicator = getGameBgNode()->getLevelIndicator()) {
        indicator->updateProgress(100);
    }
    fg_->setVisible(true);
}

void GameScene::goWeaponScene() {
    if (Navigator::goArmory()) {
        FruitReport::getReport()->weaponBtnClick.report();
    }
}

void GameScene::goShopScene() {
    if (!User::getUser()->hasInviter()) {
        kp::Alert::alert(kNotOpenText, this);
        return;
    }
    if (Navigator::goShop()) {
        FruitReport::getReport()->shopBtnClick.report();
    }
}

void GameScene::goInviteScene() {
    if (Navigator::goInvite()) {
        FruitReport::getReport()->inviteBtnClick.report();
    }
}

void GameScene::showWheelNode() {
    if (Navigator::show(Navigator::Screen::Wheel)) {
        FruitReport::getReport()->spinBtnClick.report();
    }
}

void GameScene::physicalBackButtonDidTap() {
    if (!fg_->isVisible()) {
        getGameNode()->backButtonDidTap(); // a round: its own back-home prompt
        return;
    }
    kp::Container* container = getContainerNode();
    if (container->isShowing()) {
        ContainerScene::dismiss();
        return;
    }
    BackWindow* quit = BackWindow::create(true);
    if (quit == nullptr) {
        return;
    }
    // The handlers close the prompt in this scene's own container. They run only from the prompt's
    // buttons, which live inside that container, so it is there whenever they run (holding it here
    // would make a cycle through the prompt).
    quit->setResolveHandler([container] {
        container->dismiss();
        qn::Bridge::getInstance()->exit();
    });
    quit->setRejectHandler([container] { container->dismiss(); });
    ContainerScene::showNode(quit);
}
