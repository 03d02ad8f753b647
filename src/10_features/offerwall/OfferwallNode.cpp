/*
 * Shows a centred panel with one button per offerwall and asks the server for waiting credit each
 * time a node is built. Both buttons go through open, which lets one request run at a time and
 * reports the tap and then the outcome. The credit path is separate: it runs from init, touches no
 * member and may finish after the node has gone. Earned diamonds therefore arrive through
 * collectCredit and not through the answer to showAd.
 */
#include "features/offerwall/OfferwallNode.h"

#include "bridge/Bridge.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "features/shared/ImageButton.h"
#include "kit/Alert.h"
#include "kit/Style.h"
#include "model/Wallet.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

OfferwallNode* OfferwallNode::create() {
    return engine::createObject<OfferwallNode>();
}

bool OfferwallNode::init() {
    if (!kp::Mask::init()) {
        return false;
    }
    panel_ = engine::Sprite::createFromFile("offerwall_bg.png");
    title_ = engine::Label::createWithTtf("BIG WIN", kp::style::kRoundedFont, 24);
    engine::Button* close = features::createImageButton(kCloseButtonName, "offerwall_close.png", "", {44, 44},
                                                        {1, 1}, [this] { closeButtonDidTap(); });
    engine::Button* ironSource =
        features::createImageButton(kIronSourceButtonName, "offerwall_ironsource.png", "", {256, 117},
                                    {0.5f, 1}, [this] { ironSourceButtonDidTap(); });
    engine::Button* tapjoy =
        features::createImageButton(kTapjoyButtonName, "offerwall_tapjoy.png", "", {256, 117}, {0.5f, 1},
                                    [this] { tapjoyButtonDidTap(); });
    // Tested together before anything is attached, since the code below dereferences all of them.
    if (panel_ == nullptr || title_ == nullptr || close == nullptr || ironSource == nullptr ||
        tapjoy == nullptr) {
        return false;
    }
    panel_->setName("offerwallPanel");
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setContentSize(kPanelSize);
    addChild(panel_);
    const engine::Size panel = kPanelSize;

    title_->setAnchorPoint({0.5f, 1});
    title_->setPosition(panel.width / 2, panel.height - 22);
    panel_->addChild(title_);

    close->setPosition(panel.width + 3, panel.height + 3); // just outside the top-right corner
    panel_->addChild(close);

    ironSource->setPosition(panel.width / 2, panel.height - 76);
    panel_->addChild(ironSource);
    // Both buttons are anchored at their top edge, so this one starts 17 below the bottom of the
    // first. With a height of 117 the tops are at 345 - 76 = 269 and 269 - 117 - 17 = 135.
    tapjoy->setPosition(ironSource->getPositionX(),
                        ironSource->getPositionY() - ironSource->getContentSize().height - 17);
    panel_->addChild(tapjoy);

    // Passes the current size through the override again, now that panel_ exists, because that is
    // where the panel gets its position.
    setContentSize(getContentSize());
    collectCredit();
    return true;
}

std::string OfferwallNode::creditText(int32_t diamonds) {
    return "You got " + std::to_string(diamonds) + " diamonds from the offerwall";
}

void OfferwallNode::collectCredit() {
    // Neither callback captures anything, so a late reply cannot reach a node that has been
    // destroyed.
    Server::getServer()->integralInfo([](bool ok, bool hasDiamond) {
        if (!ok || !hasDiamond) {
            return;
        }
        Server::getServer()->integralReward([](bool collected, int32_t diamond) {
            // An amount below 1 changes no counter and shows no toast, even when the server
            // reports success.
            if (collected && diamond >= 1) {
                Wallet::add(Currency::Diamonds, diamond);
                // Said over whatever is in front: the credit arrives whether or not the node is open.
                kp::Alert::alert(creditText(diamond), engine::Director::getInstance().getRunningScene());
            }
        });
    });
}

void OfferwallNode::closeButtonDidTap() {
    ContainerScene::dismiss();
}

void OfferwallNode::ironSourceButtonDidTap() {
    // The first and second event names are sent as the analytics side has always spelt them.
    open({"IronSource", "IrouSourceDidTap", "IrouSourceRequestSuccess", "IronSourceRequestFailure"});
}

void OfferwallNode::tapjoyButtonDidTap() {
    // The strings fill Offerwall by position: placement, tapped, opened, failed. Swapping the last
    // two would report successes as failures.
    open({"Tapjoy", "TapjoyDidTap", "TapjoyRequestSuccess", "TapjoyRequestFailure"});
}

void OfferwallNode::open(const Offerwall& offerwall) {
    kp::OneAtATime::Ticket ticket = opening_.begin();
    if (!ticket) {
        return; // an offerwall is being opened: a second would replace it and report it failed
    }
    qn::Bridge* bridge = qn::Bridge::getInstance();
    // Sent only once the ticket is held, so a tap refused above is not counted.
    bridge->report(offerwall.tapped, "");
    bridge->showAd(
        qn::Bridge::AdMode::Offerwall, offerwall.placement,
        [unavailable = NodeAvailable::guard(this, [this] { kp::Alert::alert(kUnavailableText, this); }),
         offerwall, ticket](bool success, qn::Bridge::AdReason) mutable {
            if (!success) {
                unavailable();
            }
            qn::Bridge::getInstance()->report(success ? offerwall.opened : offerwall.failed, "");
        });
}

void OfferwallNode::setContentSize(const engine::Size& size) {
    kp::Mask::setContentSize(size);
    // The size can be set before init has made the panel, so a null panel_ is passed over.
    if (panel_ != nullptr) {
        panel_->setPosition(size.width / 2, size.height / 2);
    }
}
