// Gallery entries of the offerwall and the promotion popup.
#include "DevServer.h"
#include "Gallery.h"
#include "app/base/ContainerScene.h"
#include "engine/graphics/Sprite.h"
#include "features/offerwall/OfferwallNode.h"
#include "features/offerwall/PromoNode.h"
#include "model/Store.h"

#include <chrono>
#include <thread>

namespace {

using gallery::Registrar;
using gallery::Stage;

const Registrar kOfferwall{{"offerwall_node", "OfferwallNode: the two offerwalls", [](Stage& stage) {
                                stage.addDarkBackdrop();
                                stage.startServer(); // its credit check asks the gallery's own server
                                ContainerScene::showNode(OfferwallNode::create());
                            }}};

const Registrar kPromo{
    {"offerwall_promo_node", "PromoNode: the promotion's large picture from the development server",
     [](Stage& stage) {
         stage.addDarkBackdrop();
         if (!stage.startServer()) {
             return;
         }
         Store::getStore()->promoImage = stage.server()->promoBaseUrl() + "/static/promo/promotional.png";
         PromoNode* popup = PromoNode::create();
         ContainerScene::showNode(popup);
         // Real time for the download; the virtual clock only steps.
         for (int i = 0; i < 2000 && popup->getPicture()->getTexture() == nullptr; ++i) {
             stage.advance(1.0 / 60);
             std::this_thread::sleep_for(std::chrono::milliseconds(2));
         }
     }}};

} // namespace
