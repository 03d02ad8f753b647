/*
 * Lays out the gift shop and fills it from three server calls: withdrawals for the ticker, regions
 * for the drop-down and cards for the grid. init works downwards, because the header is placed
 * from the ticker, and the grid and region list from the header. It asks for regions or cards
 * last, when the nodes their answers touch exist. Cached regions, a fresh region list and a
 * player's choice all end in reloadCards, which numbers its requests so that late answers are
 * dropped. Windows open over the scene through ContainerScene.
 */
#include "features/shop/ShopScene.h"

#include "engine/core/Director.h"
#include "engine/core/RotateActions.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/ListView.h"
#include "features/exchange/CardWindow.h"
#include "features/records/RecordWindow.h"
#include "features/records/RedeemWindow.h"
#include "features/shop/AreaWidget.h"
#include "features/shop/CardWidget.h"
#include "features/shop/RegionStyle.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopTicker.h"
#include "kit/BackHomeButton.h"
#include "kit/Button.h"
#include "kit/DarkBackdrop.h"
#include "kit/InterstitialCounter.h"
#include "kit/Style.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "modal/Container.h"
#include "model/Store.h"
#include "net/Server.h"
#include "scene/Navigator.h"
#include "scene/NodeAvailable.h"

#include <memory>

namespace {

// A vertical list view without scroll bar that takes touches.
engine::ListView* verticalList(const char* name) {
    // A null list is handed back as it is; init tests for it before use.
    engine::ListView* list = engine::ListView::create();
    if (list != nullptr) {
        list->setName(name);
        list->setDirection(engine::ScrollView::Direction::Vertical);
        list->setScrollBarEnabled(false);
        list->setTouchEnabled(true);
    }
    return list;
}

} // namespace

ShopScene* ShopScene::create() {
    return engine::createObject<ShopScene>();
}

bool ShopScene::init() {
    if (!ContainerScene::init()) {
        return false;
    }
    const engine::Director& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin(); // (L, B)
    const engine::Size size = director.getVisibleSize();     // W x H
    const float top = origin.y + size.height;

    engine::GradientLayer* backdrop = kp::DarkBackdrop::create(size);
    currency_ = kp::CurrencyPair::create();
    ticker_ = ShopTicker::create();
    if (backdrop == nullptr || currency_ == nullptr || ticker_ == nullptr) {
        return false;
    }
    backdrop->setPosition(origin);
    addChild(backdrop);
    kp::CurrencyPair::place(currency_, {origin.x + size.width, top});
    addChild(currency_);
    ticker_->setPosition(origin.x + size.width / 2, top - 95);
    ticker_->setMoreHandler([this] { rollMoreButtonDidTap(); });
    addChild(ticker_);
    // The answer touches only ticker_, which is already set, so the call need not wait for the
    // rest of the layout.
    loadRollingRedeems(); // asked for before the header exists

    buildHeader(origin, size);
    // buildHeader reports failure through header_, which it sets as its very last step.
    if (header_ == nullptr) {
        return false;
    }

    recordButton_ = kp::Button::create("shop_record_normal.png");
    if (recordButton_ == nullptr || !recordButton_->loadTexturePressed("shop_record_highlight.png")) {
        return false;
    }
    recordButton_->setName(kGiftRecordButtonName);
    recordButton_->setUnifiedSizeEnabled(true);
    recordButton_->setAnchorPoint({0.5f, 0});
    recordButton_->setContentSize({134, 33});
    recordButton_->setPosition(origin.x + size.width / 2, origin.y + 40);
    recordButton_->addClickEventListener([this](engine::Widget*) { giftRecordButtonDidTap(); });
    addChild(recordButton_);

    // The grid fills the space between the header and the record button, 23 clear of each.
    cardGrid_ = verticalList(kCardGridName);
    dismissLayer_ = kp::Button::create();
    regionList_ = verticalList(kRegionListName);
    backButton_ = kp::BackHomeButton::create();
    if (cardGrid_ == nullptr || dismissLayer_ == nullptr || regionList_ == nullptr ||
        backButton_ == nullptr) {
        return false;
    }
    // The header is anchored at its middle, so half its height is taken off; the record button
    // below is anchored at its bottom edge, so its full height is added.
    const float headerBottom = header_->getPositionY() - header_->getContentSize().height / 2;
    const float recordTop = recordButton_->getPositionY() + recordButton_->getContentSize().height;
    cardGrid_->setAnchorPoint({0.5f, 0});
    // 46 is the gap of 23 twice. The header ends 189 below the top and the button 73 above the
    // bottom, so a visible height of 568 leaves 568 - 189 - 73 - 46 = 260.
    cardGrid_->setContentSize({size.width, headerBottom - recordTop - 46});
    cardGrid_->setPosition(origin.x + size.width / 2, recordTop + 23);
    addChild(cardGrid_);

    // Above the grid, below the open list: a tap anywhere outside the list closes it.
    dismissLayer_->setName(kDismissLayerName);
    dismissLayer_->setAnchorPoint({0.5f, 0.5f});
    // Spans the whole visible area, header included, so it must be hidden whenever the list is
    // closed or it would lie over the grid and buttons.
    dismissLayer_->setContentSize(size);
    dismissLayer_->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    dismissLayer_->setVisible(false);
    dismissLayer_->addClickEventListener([this](engine::Widget*) { areaCondenseButtonDidTap(); });
    addChild(dismissLayer_);

    regionList_->setAnchorPoint({1, 1});
    regionList_->setContentSize({AreaWidget::kSize.width, AreaWidget::kSize.height * kRegionListRows});
    // The list hangs from its top right corner, in line with the region box's right edge. The box
    // ends 9 above the header's bottom, so + 11 tucks the list 2 under that edge.
    regionList_->setPosition(header_->getPositionX() + header_->getContentSize().width / 2 - 9,
                             headerBottom + 11);
    regionList_->setVisible(false);
    addChild(regionList_);

    kp::BackHomeButton::place(backButton_, {origin.x, top});
    backButton_->addClickEventListener([this](engine::Widget*) { backButtonDidTap(); });
    // Added after the dismiss layer, so the button is not covered while the region list is open.
    addChild(backButton_);

    // The region list, and the cards: at once from a cached list, else once the regions arrive.
    const Store* store = Store::getStore();
    if (store->areas.empty()) {
        reloadAreas();
    } else {
        // true makes a tap on one of these rows store the choice for later visits.
        listAreas(store->areas, true);
        // The label already holds the region picked by regionAtOpening, so the cards match the
        // name on show.
        reloadCards(regionLabel_->getString());
    }
    return true;
}

void ShopScene::buildHeader(const engine::Vec2& origin, const engine::Size& size) {
    engine::Sprite* header = engine::Sprite::createFromFile("shop_header_bg.png");
    engine::Label* caption = engine::Label::createWithTtf("Nations", kp::style::kRoundedFont, 24);
    engine::Sprite* box = engine::Sprite::createFromFile("shop_area_bg.png");
    // Picked from the store as it is now; with no stored choice and no cached areas the label
    // reads "United States", and areas arriving later do not change it.
    regionLabel_ = shop::createRegionLabel(
        shop::regionAtOpening(Store::getStore()->currentArea, Store::getStore()->areas));
    arrow_ = kp::Button::create("shop_area_arrow.png");
    if (header == nullptr || caption == nullptr || box == nullptr || regionLabel_ == nullptr ||
        arrow_ == nullptr) {
        return;
    }
    header->setAnchorPoint({0.5f, 0.5f});
    header->setContentSize({323, 54});
    const float tickerY = ticker_->getPositionY();
    // The ticker is 95 below the top, so the header's centre is 95 + 27 + 40 = 162 below it and
    // its bottom edge 189.
    header->setPosition(origin.x + size.width / 2, tickerY - header->getContentSize().height / 2 - 40);
    addChild(header);
    const engine::Size headerSize = header->getContentSize();

    caption->setString("Nations:");
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(19, headerSize.height / 2);
    header->addChild(caption);

    box->setAnchorPoint({1, 0.5f});
    box->setContentSize({190, 36});
    box->setPosition(headerSize.width - 9, headerSize.height / 2);
    header->addChild(box);
    const engine::Size boxSize = box->getContentSize();

    // The box answers a tap as the arrow does: it is what a player aims at.
    engine::Button* boxButton = engine::Button::create();
    // The tap area is optional: without it the arrow still opens the list.
    if (boxButton != nullptr) {
        boxButton->setName(kRegionBoxName);
        boxButton->setContentAdaptation(false);
        boxButton->setAnchorPoint({0, 0});
        boxButton->setContentSize(boxSize);
        boxButton->addClickEventListener([this](engine::Widget*) { areaArrowButtonDidTap(); });
        // Order -1 puts the button beneath the label and arrow, which are added at the default
        // order.
        box->addChild(boxButton, -1);
    }

    regionLabel_->setName(kRegionLabelName);
    regionLabel_->setPosition(12, boxSize.height / 2);
    box->addChild(regionLabel_);

    arrow_->setName(kRegionArrowName);
    arrow_->setUnifiedSizeEnabled(true);
    arrow_->setAnchorPoint({0.5f, 0.5f});
    arrow_->setContentSize({44, 44});
    arrow_->setRotation(90); // closed
    // Centred at 190 + 4 - 22 = 172, so the 44 wide arrow ends 4 beyond the box.
    arrow_->setPosition(boxSize.width + 4 - arrow_->getContentSize().width / 2, boxSize.height / 2);
    arrow_->addClickEventListener([this](engine::Widget*) { areaArrowButtonDidTap(); });
    box->addChild(arrow_);
    // Set last: init takes a non-null header_ as proof that the label and arrow exist too.
    header_ = header;
}

void ShopScene::reloadAreas() {
    // Emptied first because listAreas only appends.
    regionList_->removeAllItems();
    Server::getServer()->areaList(NodeAvailable::guard(
        this, [this](bool ok, const std::vector<Area>& areas) { areasDidArrive(ok, areas); }));
}

void ShopScene::areasDidArrive(bool ok, const std::vector<Area>& areas) {
    if (!ok) {
        return; // no list, no cards
    }
    // These rows get false, so a choice among them reloads the cards but leaves the stored region
    // alone.
    listAreas(areas, false);
    Store* store = Store::getStore();
    // Cached for the next opening, which then lists the regions at once. An empty answer leaves
    // the cache empty, so that opening asks the server again.
    store->areas = areas;
    store->synchronize();
    reloadCards(regionLabel_->getString());
}

void ShopScene::listAreas(const std::vector<Area>& areas, bool remember) {
    for (const Area& area : areas) {
        AreaWidget* row = AreaWidget::create(area);
        if (row == nullptr) {
            // A row that cannot be made is left out; the other regions are still listed.
            continue;
        }
        row->setTouchEnabled(true);
        row->addClickEventListener([this, remember](engine::Widget* sender) {
            // The region is read from the tapped row itself, so one handler body serves every row
            // and no reference into areas outlives this call.
            if (auto* widget = dynamic_cast<AreaWidget*>(sender)) {
                chooseRegion(widget->getArea().name, remember);
            }
        });
        regionList_->pushBackItem(row);
    }
}

void ShopScene::chooseRegion(const std::string& name, bool remember) {
    // A choice from the cached list is kept; one from a list fetched on this visit is not.
    if (remember) {
        Store* store = Store::getStore();
        store->currentArea = name;
        store->synchronize();
    }
    // With the list open the player can choose again before the cards arrive; the request number
    // in reloadCards settles which answer counts.
    reloadCards(name); // the list stays open
}

void ShopScene::reloadCards(const std::string& area) {
    regionLabel_->setString(area);
    // Old cards go at once, so they never stand under the new region's name; if the request fails
    // the grid stays empty.
    cardGrid_->removeAllItems();
    const uint64_t request = ++cardRequest_;
    Server::getServer()->cardList(
        regionLabel_->getString(),
        NodeAvailable::guard(this, [this, request](bool ok, const std::vector<Card>& cards) {
            // Only the newest request may fill the grid. If region A is request 1 and region B
            // request 2, A's answer arriving last finds cardRequest_ at 2 and is ignored.
            if (ok && request == cardRequest_) {
                cardsDidArrive(cards);
            }
        }));
}

void ShopScene::cardsDidArrive(const std::vector<Card>& cards) {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    // Two cards a row, each row built when it scrolls near the view: a region of thousands of cards
    // costs the rows shown.
    auto shared = std::make_shared<const std::vector<Card>>(cards);
    // Rounds up so that an odd last card gets a row: 5 cards make (5 + 1) / 2 = 3 rows.
    const std::size_t rows = (cards.size() + 1) / 2;
    // Rows are built long after this call, so the closure shares ownership of a copy of the cards;
    // it takes the width by value and needs nothing from the scene.
    cardGrid_->setLazyRows(rows, kRowHeight, [shared, width](std::size_t k) -> engine::Node* {
        engine::Widget* row = engine::Widget::create();
        if (row == nullptr) {
            return nullptr;
        }
        // The row only holds the cards, which take the touches themselves.
        row->setTouchEnabled(false);
        row->setContentSize({width, kRowHeight});
        // The second test stops at the end of the list: with 5 cards, row 2 places index 4 and
        // skips index 5.
        for (std::size_t j = 0; j < 2 && 2 * k + j < shared->size(); ++j) {
            CardWidget* card = CardWidget::create((*shared)[2 * k + j]);
            if (card == nullptr) {
                continue;
            }
            card->setAnchorPoint({0, 0.5f});
            card->setPosition(j == 0 ? kFirstCardX : kSecondCardX, kRowHeight / 2 + 15);
            card->addClickEventListener([](engine::Widget* sender) {
                // The card is read from the tapped widget, so the handler captures nothing.
                if (auto* widget = dynamic_cast<CardWidget*>(sender)) {
                    ContainerScene::showNode(CardWindow::create(widget->getCard()));
                }
            });
            row->addChild(card);
        }
        return row;
    });
}

void ShopScene::loadRollingRedeems() {
    Server::getServer()->redeemList(
        1, kTickerPageSize, NodeAvailable::guard(this, [this](bool ok, const std::vector<Redeem>& redeems) {
            redeemsDidArrive(ok, redeems);
        }));
}

void ShopScene::redeemsDidArrive(bool ok, const std::vector<Redeem>& redeems) {
    if (!ok || redeems.empty()) {
        return; // the ticker stays empty and idle
    }
    std::vector<std::string> texts;
    texts.reserve(redeems.size());
    for (const Redeem& redeem : redeems) {
        texts.push_back(shop::tickerText(redeem));
    }
    // The texts go in before the roll starts, so the ticker has something to show from the first
    // turn.
    ticker_->addTexts(texts);
    startRoll();
}

void ShopScene::startRoll() {
    ticker_->startRoll();
}

void ShopScene::rollMoreButtonDidTap() {
    ContainerScene::showNode(RedeemWindow::create());
}

void ShopScene::giftRecordButtonDidTap() {
    ContainerScene::showNode(RecordWindow::create());
}

void ShopScene::areaArrowButtonDidTap() {
    toggleRegionList();
}

void ShopScene::areaCondenseButtonDidTap() {
    toggleRegionList();
}

void ShopScene::toggleRegionList() {
    // Read before anything changes, since the arrow's angle and the new visibility both depend on
    // the old state: open turns the arrow to 0, closed to 90.
    const bool closing = regionList_->isVisible();
    arrow_->runAction(engine::RotateTo::create(kArrowTurnSeconds, closing ? 90 : 0));
    regionList_->setVisible(!closing);
    // The layer follows the list, so the two are shown and hidden together. That is why a tap on
    // the layer can share this toggle and still only close.
    dismissLayer_->setVisible(regionList_->isVisible());
}

void ShopScene::backButtonDidTap() {
    // The interstitial is asked for after the scene change.
    Navigator::goHome();
    kp::InterstitialCounter::showNow();
}

void ShopScene::physicalBackButtonDidTap() {
    // The device's back button leaves the shop only when no window is open over it; otherwise it
    // dismisses within the container and the scene stays.
    if (getContainerNode()->getSubnodesCount() == 0) {
        backButtonDidTap();
    } else {
        ContainerScene::dismiss();
    }
}
