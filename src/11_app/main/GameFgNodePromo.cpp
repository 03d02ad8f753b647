// The home overlay's promotion: the configuration, the promotion button once its small picture is on
// disk, and the popup that opens by itself at most once a calendar day.
#include "app/main/GameFgNode.h"
#include "bridge/Bridge.h"
#include "engine/ui/Button.h"
#include "kit/RemotePicture.h"
#include "model/DateHelpers.h"
#include "model/Store.h"
#include "net/Server.h"
#include "scene/Navigator.h"
#include "scene/NodeAvailable.h"

#include <chrono>

namespace {

double nowSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

void GameFgNode::fetchPromotion() {
    Server::getServer()->promoInfo(NodeAvailable::guard(this, [this](bool ok) {
        const std::string small = Store::getStore()->promoAdImage;
        if (!ok || small.empty()) {
            return;
        }
        // From the cache folder or a download, decoded off the main thread at the button's size; a
        // picture that never comes leaves the button hidden.
        kp::RemotePicture::picture(
            this, small, promoButton_->getContentSize(),
            [button = engine::RefPtr<engine::Button>(promoButton_)](engine::Texture* texture) {
                if (button->loadTextureNormal(texture)) {
                    button->setVisible(true); // its size, given at build, stays
                }
            });
        downloadPromoPicture();
    }));
}

void GameFgNode::downloadPromoPicture() {
    // Whether or not this overlay still exists when it completes: the popup opens in whatever scene
    // runs then, once a calendar day.
    Server::getServer()->downloadImage(Store::getStore()->promoImage, [](bool, const std::string&) {
        Store* store = Store::getStore();
        if (isTodayToTimestamp(store->lastShowPromoTime)) {
            return;
        }
        promoShow();
        store->lastShowPromoTime = nowSeconds();
        store->synchronize();
    });
}

void GameFgNode::promoButtonDidTap() {
    qn::Bridge::getInstance()->report("ad_btn_click", "");
    promoShow();
}

void GameFgNode::promoShow() {
    Navigator::show(Navigator::Screen::Promo);
}
