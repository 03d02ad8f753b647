// The home overlay's promotion: the configuration, the promotion button once its small picture is on
// disk, and the popup that opens by itself at most once a calendar day.
#include "app/main/GameFgNode.h"
#include "bridge/Bridge.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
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
        Server* server = Server::getServer();
        const std::string cached = server->getLoaclStoreImagePath(small);
        if (engine::FileUtils::shared().isFileExist(cached)) {
            showPromoButton(cached);
        } else {
            // Its success flag is not consulted: a failed download leaves no file, and the button
            // then has no picture to load.
            server->downloadImage(small, NodeAvailable::guard(this, [this, cached](bool, const std::string&) {
                                      showPromoButton(cached);
                                  }));
        }
        downloadPromoPicture();
    }));
}

void GameFgNode::showPromoButton(const std::string& localPath) {
    if (!promoButton_->loadTextureNormal(localPath)) {
        return; // nothing on disk to show
    }
    promoButton_->setVisible(true); // its size, given at build, stays; the layout has placed it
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
