// Gallery entries of the application shell: the loading scene in sign-in and progress mode and behind
// the forced-update prompt, the home screen at three screen sizes, and a round opened from it. The home
// screen and the round run against the gallery's development server with a signed-in guest.
#include "Gallery.h"
#include "app/AppDelegate.h"
#include "app/loading/LoadingScene.h"
#include "app/main/GameFgNode.h"
#include "app/main/GameScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/data/FileCenter.h"
#include "game/data/FruitLayoutGenerate.h"
#include "game/round/GameNode.h"
#include "model/Store.h"
#include "model/User.h"
#include "prompts/UpdateNode.h"

#include <chrono>

namespace {

using gallery::Registrar;
using gallery::Stage;

LoadingScene* loading(Stage& stage) {
    User::getUser()->from = -1;
    LoadingScene* scene = LoadingScene::create();
    if (scene != nullptr) {
        stage.runScene(scene);
    }
    return scene;
}

// The home screen of a signed-in guest, with the promotion button once its picture has arrived.
GameScene* home(Stage& stage) {
    engine::PhysicsWorld::installSceneFactory();
    FileCenter::getInstance()->reload();
    Store::getStore()->checkedIn = true;
    // The popup has been shown today, so it does not open by itself over the picture.
    Store::getStore()->lastShowPromoTime = static_cast<double>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    if (!stage.signInGuest()) {
        return nullptr;
    }
    // After the login's answer: no invitation prompt over the home screen.
    User::getUser()->inviterUid = "GALLERY";
    AppDelegate::installRoutes();
    if (loading(stage) == nullptr) { // loads the atlases and sounds as at start-up
        return nullptr;
    }
    GameScene* scene = GameScene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    stage.runScene(scene);
    stage.waitFor([&] { return scene->getGameFgNode()->getPromoButton()->isVisible(); });
    return scene;
}

const Registrar kSignIn{{"shell_loading_sign_in", "LoadingScene: sign-in mode, the first launch",
                         [](Stage& stage) { loading(stage); }}};

const Registrar kProgress{{"shell_loading_progress",
                           "LoadingScene: progress mode, the bar creeping while the configuration loads",
                           [](Stage& stage) {
                               if (LoadingScene* scene = loading(stage)) {
                                   scene->resetProgressBarState();
                               }
                           },
                           35}};

const Registrar kUpdate{{"shell_loading_forced_update",
                         "LoadingScene: the forced-update prompt that stops the game",
                         [](Stage& stage) {
                             if (LoadingScene* scene = loading(stage)) {
                                 scene->resetProgressBarState();
                                 ContainerScene::showNode(UpdateNode::create());
                             }
                         },
                         20}};

void homeEntry(Stage& stage) {
    home(stage);
}

const Registrar kHome375{{"shell_home_375x812", "GameScene: the home screen at 375 × 812", homeEntry, 1.2}};
const Registrar kHome720{
    {"shell_home_720x1280", "GameScene: the home screen at 720 × 1280", homeEntry, 1.2, {720, 1280}}};
const Registrar kHome1080{
    {"shell_home_1080x2340", "GameScene: the home screen at 1080 × 2340", homeEntry, 1.2, {1080, 2340}}};

const Registrar kRound{{"shell_round", "GameScene: a round opened by a tap on the play area",
                        [](Stage& stage) {
                            GameScene* scene = home(stage);
                            if (scene == nullptr) {
                                return;
                            }
                            // The same fruit kinds every run.
                            FruitLayoutGenerate::setClock([] { return int64_t{1766000000000000}; });
                            scene->getGameFgNode()->startButtonDidTap();
                            stage.waitFor([&] { return scene->getGameNode()->currentFruitsCount() > 0; });
                            FruitLayoutGenerate::setClock({});
                        },
                        1.0}};

} // namespace
