// Gallery entries of the offerwall and the promotion popup.
#include "DevServer.h"
#include "Gallery.h"
#include "engine/graphics/Sprite.h"
#include "features/offerwall/OfferwallNode.h"
#include "features/offerwall/PromoNode.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

// The server is started before the node is created, so that it can already answer when the node
// makes its request.
const Registrar kOfferwall{{"offerwall_node", "OfferwallNode: the two offerwalls", [](Stage& stage) {
                                stage.addDarkBackdrop();
                                stage.startServer(); // its credit check asks the gallery's own server
                                ContainerScene::showNode(OfferwallNode::create());
                            }}};

const Registrar kPromo{
    {"offerwall_promo_node", "PromoNode: the promotion's large picture from the development server",
     [](Stage& stage) {
         stage.addDarkBackdrop();
         // The popup's picture comes from this server, so without it no popup is opened.
         if (!stage.startServer()) {
             return;
         }
         // PromoNode::create takes no address, so the picture's location goes into the Store
         // beforehand.
         Store::getStore()->promoImage = stage.server()->promoBaseUrl() + "/static/promo/promotional.png";
         PromoNode* popup = PromoNode::create();
         ContainerScene::showNode(popup);
         // The popup is on stage before its picture is; waiting for the texture keeps the entry
         // from ending on an empty frame.
         stage.waitFor([&] { return popup->getPicture()->getTexture() != nullptr; });
     }}};

} // namespace
