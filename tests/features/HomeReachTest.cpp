// The armory, the lucky wheel and the check-in as the running game reaches them: the application's
// routes and home screens installed, the main game scene entered by a signed-in player.
#include "ServerScreen.h"
#include "app/AppDelegate.h"
#include "app/loading/LoadingScene.h"
#include "app/main/GameFgNode.h"
#include "app/main/GameScene.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"
#include "features/checkin/CheckinNode.h"
#include "features/wheel/WheelNode.h"
#include "game/armory/WeaponScene.h"
#include "game/data/FileCenter.h"
#include "modal/Container.h"
#include "scene/Navigator.h"

#include <chrono>

namespace {

class HomeReach : public ServerScreen {
  protected:
    void TearDown() override {
        Navigator::getInstance().clear();
        ServerScreen::TearDown();
    }
    engine::Node* topModal() const {
        kp::Container* modal = GameScene::running()->getContainerNode();
        return modal->isShowing() ? modal->getSubnode(modal->getSubnodesCount() - 1) : nullptr;
    }
};

TEST_F(HomeReach, TheArmoryWheelAndCheckInOpenFromTheHomeScreen) {
    signIn(0, 0);
    AppDelegate::installRoutes();
    engine::PhysicsWorld::installSceneFactory();
    ASSERT_TRUE(FileCenter::getInstance()->reload());
    for (const char* atlas : LoadingScene::atlases()) {
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas(atlas));
    }
    GameScene::resetInvitationPromptForTesting();
    User::getUser()->inviterUid = "ABCD234"; // no invitation prompt over the home screen
    // Today's promotion popup was seen already: nothing opens by itself but the check-in.
    Store::getStore()->lastShowPromoTime = static_cast<double>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    Store::getStore()->checkedIn = false;
    screen_->runScene(GameScene::create());
    ASSERT_NE(GameScene::running(), nullptr);
    EXPECT_NE(dynamic_cast<CheckinNode*>(topModal()), nullptr);
    ContainerScene::dismiss();

    ASSERT_TRUE(screen_->tap(screen_->find(GameFgNode::kWheelButtonName)));
    EXPECT_NE(dynamic_cast<WheelNode*>(topModal()), nullptr);
    ContainerScene::dismiss();

    ASSERT_TRUE(screen_->tap(screen_->find(GameFgNode::kArmoryButtonName)));
    screen_->step();
    ASSERT_NE(dynamic_cast<WeaponScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    adCalls();
    ASSERT_TRUE(screen_->tap(screen_->find("backHomeButton")));
    screen_->step();
    EXPECT_NE(GameScene::running(), nullptr) << "back in a new main game scene";
    EXPECT_EQ(adCalls(), "showAd 2|");
}

} // namespace
