/*
 * Shows the check-in days as tiles and pays out today's bonus, either plainly or multiplied after
 * a video. Both buttons lead to collect, which lets one attempt run at a time by means of a
 * ticket. collect asks the server and, on the video path, makes a second request for the extra
 * diamonds. The answers are turned into an outcome and handed to finished, which pays, updates
 * today's tile and closes the node, or turns the buttons back on.
 */
#include "features/checkin/CheckinNode.h"

#include "analytics/FruitReport.h"
#include "engine/core/CallFunc.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "features/checkin/CheckinRules.h"
#include "kit/AdButton.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/FailedOperation.h"
#include "kit/Label.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/WindowPanel.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/Payout.h"
#include "model/Store.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <string>

namespace {

constexpr engine::Size kPanelSize{312, 273};
constexpr engine::Size kAdButtonSize{161, 69};
constexpr engine::Size kCollectButtonSize{167, 44};

// Passes a failed label on as null, so callers have to test the result.
engine::Label* makeText(const std::string& text, float size, const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::createWithTtf(text, kp::style::kRoundedFont, size);
    if (label != nullptr) {
        label->setAnchorPoint(anchor);
    }
    return label;
}

} // namespace

CheckinNode* CheckinNode::create() {
    return engine::createObject<CheckinNode>();
}

bool CheckinNode::init() {
    if (!RewardMask::init()) {
        return false;
    }
    if (!buildPanel() || !buildTiles() || !buildButtons()) {
        return false;
    }
    // Sets the size it already has, to get the children placed now that they exist; until the
    // collect button was made, layoutForSize returned early.
    setContentSize(getContentSize());
    return true;
}

void CheckinNode::layoutForSize(const engine::Size& size) {
    // Of the three nodes placed below, the collect button is the last to be made, so it stands for
    // the other two.
    if (collectButton_ == nullptr) {
        return; // still being built
    }
    // The panel and buttons form a column 459 high, centred in the node. At height 800 the panel's
    // top is at 629.5 and the collect button's centre at 170.5 + 22 = 192.5. The ad button's
    // centre is at 256, which leaves 7 between the two buttons.
    panel_->setPosition(size.width / 2, size.height / 2 + 229.5f);
    const float collectY = (size.height - 459) / 2 + 22;
    collectButton_->setPosition(size.width / 2, collectY);
    adButton_->setPosition(size.width / 2, collectY + 29 + kAdButtonSize.height / 2);
}

bool CheckinNode::buildPanel() {
    const kp::WindowPanel made = kp::WindowPanel::create(kPanelSize, "Check In");
    if (made.panel == nullptr || made.title == nullptr) {
        return false;
    }
    panel_ = made.panel;
    panel_->setName("checkinPanel");
    panel_->setAnchorPoint({0.5f, 1});
    made.title->setName("checkinTitle");
    addChild(panel_);
    return true;
}

bool CheckinNode::buildTiles() {
    const Store* store = Store::getStore();
    const int32_t days = store->checkInDays;
    for (int i = 0; i < checkin::kDayCount; ++i) {
        engine::Sprite* tile = engine::Sprite::createFromFile(checkin::imageOf(checkin::dayState(i, days)));
        engine::Label* number = makeText(std::to_string(i + 1), 12, {0.5f, 1});
        engine::Label* bonus = makeText(checkin::bonusText(store->checkInBonus, i), 12, {0.5f, 0});
        if (tile == nullptr || number == nullptr || bonus == nullptr) {
            return false;
        }
        tile->setName("checkinDay" + std::to_string(i + 1));
        tile->setContentSize(checkin::kTileSize);
        tile->setPosition(checkin::tileCentre(i, kPanelSize));
        number->setPosition(32, 79);
        number->setVisible(checkin::showsDayNumber(i, days));
        bonus->setName("checkinBonus" + std::to_string(i + 1));
        bonus->setPosition(32, 7);
        // The tag lets finished find the number again and hide it once the day is collected.
        tile->addChild(number, 0, kNumberTag);
        tile->addChild(bonus);
        // Tags count days from 0, as getTile expects, while the node names and the printed numbers
        // count from 1.
        panel_->addChild(tile, 0, kTileTagBase + i);
    }
    return true;
}

bool CheckinNode::buildButtons() {
    adButton_ = AdButton::create(checkin::kAdMultiple);
    collectButton_ = kp::Button::create();
    if (adButton_ == nullptr || collectButton_ == nullptr) {
        return false;
    }
    adButton_->setName(kAdButtonName);
    adButton_->setAnchorPoint({0.5f, 0.5f});
    adButton_->setContentSize(kAdButtonSize);
    adButton_->addClickEventListener([this](engine::Widget*) { adButtonDidTap(); });

    collectButton_->setName(kCollectButtonName);
    collectButton_->setContentAdaptation(false);
    collectButton_->setAnchorPoint({0.5f, 0.5f});
    collectButton_->setContentSize(kCollectButtonSize);
    collectButton_->setTitleText("Collect");
    // The title is styled only if the button has one, and underlined only if its inner label
    // exists; lacking either does not fail the build.
    if (kp::Label* title = collectButton_->getTitleLabel()) {
        title->setTextColor(kp::style::kWhite);
        title->setFontSize(16);
        title->setFontName(kp::style::kRoundedFont, kp::Label::LabelType::TTF);
        if (title->getLabelImpl() != nullptr) {
            title->getLabelImpl()->enableUnderline();
        }
    }
    collectButton_->addClickEventListener([this](engine::Widget*) { collectButtonDidTap(); });
    addChild(adButton_);
    addChild(collectButton_);
    return true;
}

engine::Sprite* CheckinNode::getTile(int day) const {
    return dynamic_cast<engine::Sprite*>(panel_->getChildByTag(kTileTagBase + day));
}

void CheckinNode::setButtonsEnabled(bool enabled) {
    adButton_->setEnabled(enabled);
    collectButton_->setEnabled(enabled);
}

void CheckinNode::collectButtonDidTap() {
    collect(false);
}

void CheckinNode::adButtonDidTap() {
    // Keeps the node alive while the video runs, even if it is dismissed meanwhile.
    engine::RefPtr<CheckinNode> hold(this);
    // The ticket of the video is passed on, so collect continues that same attempt instead of
    // beginning a second one, which would be refused.
    watchVideoThen([hold](kp::OneAtATime::Ticket ticket) { hold->collect(true, std::move(ticket)); });
}

void CheckinNode::backButtonDidTap() {
    // May come while an answer is awaited: the request holds the node, and finished still pays a
    // successful check-in.
    ContainerScene::dismiss(this);
}

void CheckinNode::collect(bool isAd, kp::OneAtATime::Ticket ticket) {
    // A plain collect arrives without a ticket and begins its own here.
    if (!ticket) {
        ticket = actions().begin();
    }
    if (!ticket) {
        return; // a collect or its video is out
    }
    setButtonsEnabled(false);
    engine::RefPtr<CheckinNode> hold(this);
    // The handler holds the node and the ticket until the answer comes, and the video path copies
    // both into the second request. The attempt therefore stays open across both answers.
    Server::getServer()->checkIn([hold, isAd, ticket](bool ok, int32_t diamond) {
        FruitReport* report = FruitReport::getReport();
        if (!isAd) {
            report->dailyCheckCollectClick.report();
            const checkin::Outcome outcome = checkin::outcomeOf(false, ok, diamond, false);
            hold->finished(outcome.checkedIn, outcome.credit());
            return;
        }
        report->dailyCheckAdClick.report();
        // Sent whatever the check-in answered: a refused check-in asks for 0, which grants nothing.
        // A day's bonus beyond what the game can hold asks for 0 as well.
        Server::getServer()->addDiamond(
            "Check In 3x", Wallet::multiplied(diamond, checkin::kAdMultiple).value_or(0),
            [hold, ok, diamond, ticket](bool tripleOk, const CreditAnswer& triple) {
                // The extra credit is judged together with the check-in's own answer, so that a
                // refused multiple can be told apart from a failed check-in.
                const checkin::Outcome outcome = checkin::outcomeOf(true, ok, diamond, tripleOk, triple);
                hold->finished(outcome.checkedIn, outcome.credit(), outcome.tripleRefused);
            });
    });
}

void CheckinNode::finished(bool checkedIn, const Credit& credit, bool tripleRefused) {
    // The node is still alive here because the request held it, but it may have left the screen.
    // Payment must not depend on that, while the tile, the alerts and the closing do.
    const bool available = NodeAvailable::getInstance()->isAvilable(this);
    if (!available) {
        if (checkedIn) {
            kp::payFrom(this, getCurrency(), credit); // the node has gone: no fly-in
        }
        return;
    }
    if (!checkedIn) {
        // Only a failed check-in turns the buttons back on. After a success they stay off until
        // the node closes, so the day cannot be collected again during the delay.
        setButtonsEnabled(true);
        kp::showFailedOperation(this);
        return;
    }
    // Takes checkInDays as already counting this check-in: a count of 3 means the tile with index
    // 2.
    if (engine::Sprite* today = getTile(Store::getStore()->checkInDays - 1)) {
        // The size is read before the texture changes and set again after it, so the tile keeps
        // its size whatever the new image measures.
        const engine::Size size = today->getContentSize();
        today->setTexture(checkin::imageOf(checkin::DayState::Past));
        today->setContentSize(size);
        if (engine::Node* number = today->getChildByTag(kNumberTag)) {
            number->setVisible(false);
        }
    }
    kp::payFrom(this, getCurrency(), credit);
    if (tripleRefused) {
        kp::Alert::alert(kTripleRefusedText, this);
    }
    // A move by nothing serves as the wait of kCloseDelay before the closing call.
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(kCloseDelay, {0, 0}), engine::CallFunc::create([this] {
             // Asked again because the node may have been dismissed during the delay, for instance
             // by the back button.
             if (NodeAvailable::getInstance()->isAvilable(this)) {
                 ContainerScene::dismiss(this);
             }
         })}));
}
