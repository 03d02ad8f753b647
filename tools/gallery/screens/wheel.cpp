// Gallery entries of the lucky wheel: at rest with its free spin, at the day's limit, and two seconds
// into a spin that the development server drew.
#include "Gallery.h"
#include "engine/graphics/Sprite.h"
#include "features/wheel/WheelNode.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

WheelNode* wheel(int32_t spinsMade, int32_t limit = 5) {
    Store* store = Store::getStore();
    store->wheels = {{1, 50}, {2, 5}, {1, 100}, {2, 10}, {1, 300}, {2, 30}};
    store->wheelSpinCount = spinsMade;
    store->wheelSpinLimit = limit;
    WheelNode* node = WheelNode::create();
    ContainerScene::showNode(node);
    return node;
}

const Registrar kAtRest{
    {"wheel_at_rest", "WheelNode: at rest, the first spin free", [](Stage&) { wheel(0); }}};

const Registrar kAtLimit{{"wheel_at_limit", "WheelNode: today's spins used up, the video spin switched off",
                          [](Stage&) { wheel(5, 5); }}};

const Registrar kSpinning{
    {"wheel_spinning", "WheelNode: two seconds into a video spin",
     [](Stage& stage) {
         WheelNode* node = wheel(1);
         if (!stage.signInGuest()) {
             return;
         }
         node->wheelRotate(true);
         if (stage.waitFor([&] { return node->getDisc()->getNumberOfRunningActions() > 0; })) {
             stage.advance(2);
         }
     },
     0}};

} // namespace
