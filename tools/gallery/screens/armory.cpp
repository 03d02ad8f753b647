// Gallery entries of the armory: both pages of weapons, a few of them unlocked, the one in play marked.
#include "Gallery.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "game/armory/WeaponScene.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

// The store as the loading scene leaves it for a player who owns five blades and plays with one.
WeaponScene* armory(Stage& stage) {
    engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist");
    Store* store = Store::getStore();
    store->weapons.assign(32, Weapon{});
    for (int n = 0; n < 32; ++n) {
        store->weapons[static_cast<std::size_t>(n)].price = n < 16 ? 500 : 100;
    }
    for (int n : {0, 2, 6, 9, 19}) {
        store->weapons[static_cast<std::size_t>(n)].unlock = true;
    }
    store->currentWeaponIndex = 6;
    WeaponScene* scene = WeaponScene::create();
    stage.runScene(scene);
    return scene;
}

const Registrar kPageZero{{"armory_page_0", "WeaponScene: the first page, drawn for coins or a video",
                           [](Stage& stage) { armory(stage); }, 1.0}};

const Registrar kPageOne{{"armory_page_1", "WeaponScene: the second page, drawn for diamonds",
                          [](Stage& stage) {
                              WeaponScene* scene = armory(stage);
                              scene->getPageView()->setCurrentPageIndex(1);
                          },
                          1.0}};

} // namespace
