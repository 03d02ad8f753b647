// Gallery entries of the gift shop, the order form and the two record lists, with the development
// server's regions, cards and pictures and a few seeded orders and withdrawals.
#include "Database.h"
#include "DevServer.h"
#include "Gallery.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "features/exchange/CardWindow.h"
#include "features/exchange/CongratulationWindow.h"
#include "features/records/RecordWindow.h"
#include "features/records/RedeemWindow.h"
#include "features/shop/CardWidget.h"
#include "features/shop/ShopScene.h"
#include "features/shop/ShopTicker.h"
#include "model/User.h"
#include "scene/ContainerScene.h"

#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using gallery::Registrar;
using gallery::Stage;

// Orders of a few other players (and of the signed-in one), `age` seconds old each, straight into the
// server's database: the withdrawals of the ticker and the list, and the player's gift records.
void seedOrders(Stage& stage) {
    // One seeded order. The fields are plain text and numbers that are bound to the insert
    // statements below as they stand.
    struct Order {
        const char* player; // "" for the signed-in one
        const char* name;
        const char* currency;
        const char* price;
        int64_t status;
        int64_t age;
    };
    // The ages rise from row to row and cover different units: 25 seconds, 7 minutes, 50 minutes,
    // an hour and a half, about two hours, 25 hours, and more than two and four days. Half of the
    // eight rows belong to the signed-in player, and each status from 0 to 3 occurs at least once.
    const Order orders[] = {
        {"KQ7M2XA", "Amazon Gift Card", "$", "10", 2, 25},
        {"TR4NW8B", "Paypal Cash", "$", "5", 0, 420},
        {"", "Google Play Card", "$", "5", 0, 3000},
        {"HV9PL3C", "Amazon Gift Card", "\xC2\xA3", "5", 1, 5400},
        {"", "Amazon Gift Card", "$", "10", 1, 7300},
        {"", "Paypal Cash", "$", "10", 2, 90000},
        {"ZD2FE6D", "Google Play Card", "$", "10", 2, 200000},
        {"", "Google Play Card", "$", "5", 3, 400000},
    };
    // The uid is known only after signing in, so callers must sign the guest in before seeding.
    const std::string self = User::getUser()->uid;
    // Read once, so that all the ages count back from the same moment.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    stage.server()->withDatabase([&](devserver::Database& db) {
        int n = 0;
        for (const Order& o : orders) {
            const std::string uid = o.player[0] == '\0' ? self : o.player;
            // OR IGNORE skips an account that is already there: the signed-in player has one from
            // the sign-in and comes up four times in the list.
            db.run("INSERT OR IGNORE INTO accounts (uid, kind, identity, udid, created) VALUES (?, 'guest', "
                   "?, ?, ?)",
                   {uid, uid, uid, now});
            std::string rid = "RG"; // appended, which the release build's string check accepts
            // The counter starts anew in each call, so the ids are RG1 to RG8.
            rid += std::to_string(++n);
            // The creation time is now minus the age, so an order with age 420 reads as seven
            // minutes old whenever the gallery is run. Card id and diamonds are the same for each
            // row; name, currency, price and status vary.
            db.run(
                "INSERT INTO orders (rid, uid, card, name, currency, price, diamond, email, phone, status, "
                "created) VALUES (?, ?, 'us-amazon-5', ?, ?, ?, 5000, 'a@b.c', '1', ?, ?)",
                {rid, uid, o.name, o.currency, o.price, o.status, now - o.age});
        }
        return 0;
    });
}

// The shop on its own scene, its cards and pictures in and the ticker running.
ShopScene* openShop(Stage& stage) {
    // Callers get null when the sign-in fails and have to check for it before using the shop.
    if (!stage.signInGuest()) {
        return nullptr;
    }
    // Seeded before the shop is created, so that its ticker finds withdrawals when it asks for
    // them.
    seedOrders(stage);
    ShopScene* shop = ShopScene::create();
    stage.runScene(shop);
    stage.waitFor([&] {
        // This check has to come first: on an empty grid the loop below would find no missing
        // picture and report the shop as ready.
        if (shop->getCardGrid()->getItems().size() < 3 || shop->getTicker()->getTexts().empty()) {
            return false;
        }
        for (const auto& row : shop->getCardGrid()->getItems()) {
            for (engine::Node* child : row->getChildren()) {
                // The grid's items are rows that hold the cards as children; a child of another
                // type is passed over.
                auto* card = dynamic_cast<CardWidget*>(child);
                if (card != nullptr && card->getPicture()->getTexture() == nullptr) {
                    return false;
                }
            }
        }
        return true;
    });
    return shop;
}

const Registrar kShop{{"shop_scene",
                       "ShopScene: the ticker mid-pass, the region header and the cards of a region",
                       [](Stage& stage) { openShop(stage); }, 3.0}};

const Registrar kRegions{{"shop_region_list", "ShopScene: the region list open over the cards",
                          [](Stage& stage) {
                              // openShop returns once its wait is over, so the list opens over
                              // cards that are in place. The handler is called directly, in place
                              // of a tap on the arrow.
                              if (ShopScene* shop = openShop(stage)) {
                                  shop->areaArrowButtonDidTap();
                              }
                          },
                          1.0}};

// A card as the server sends it.
Card sampleCard() {
    // Built through the JSON conversion of Card, not field by field. Note that diamond is a number
    // while price is text.
    return nlohmann::json{{"area", "United States"},
                          {"diamond", 10000},
                          {"id", "us-amazon-10"},
                          {"name", "Amazon Gift Card"},
                          {"currency", "$"},
                          {"currencyCode", "USD"},
                          {"price", "10"}}
        .get<Card>();
}

const Registrar kCardWindow{
    {"exchange_card_window", "CardWindow: the order form with an address typed twice", [](Stage& stage) {
         stage.addDarkBackdrop();
         CardWindow* window = CardWindow::create(sampleCard());
         ContainerScene::showNode(window);
         // Both fields get the same address, as the form looks when the two entries agree. The
         // order is not sent.
         window->getEmailField()->setText("player@example.com");
         window->getConfirmationField()->setText("player@example.com");
     }}};

const Registrar kCongratulation{
    {"exchange_congratulation_window", "CongratulationWindow: after an accepted order", [](Stage& stage) {
         stage.addDarkBackdrop();
         // The argument selects the wording for an order; the window needs no actual order to be
         // shown.
         ContainerScene::showNode(CongratulationWindow::create(CongratulationWindow::For::Ordered));
     }}};

// A list window over the backdrop, made once the player is signed in, its first page in.
void showList(Stage& stage, const std::function<PagedListWindow*()>& create) {
    // The window is passed as a function because it must not be built before the guest is signed
    // in and the orders are stored; a ready-made window would come too early.
    stage.addDarkBackdrop();
    if (!stage.signInGuest()) {
        return;
    }
    seedOrders(stage);
    PagedListWindow* window = create();
    ContainerScene::showNode(window);
    // One item in the list is enough to know that the first page has been answered, since the
    // seeded orders are all stored by then.
    stage.waitFor([&] { return !window->getListView()->getItems().empty(); });
}

// The lambda returns a RecordWindow, which std::function converts to the PagedListWindow pointer
// that showList works with.
const Registrar kRecords{{"records_record_window", "RecordWindow: the player's orders with their states",
                          [](Stage& stage) { showList(stage, [] { return RecordWindow::create(); }); }}};

const Registrar kRecordsEmpty{
    {"records_record_window_empty", "RecordWindow: a player without orders", [](Stage& stage) {
         // showList cannot be used here: it seeds orders and waits for a row, and this player must
         // have none.
         stage.addDarkBackdrop();
         if (!stage.signInGuest()) {
             return;
         }
         PagedListWindow* window = RecordWindow::create();
         ContainerScene::showNode(window);
         // With no rows to wait for, the page number tells when the answer is in: it moves past
         // kFirstPage once the first page has been handled.
         stage.waitFor([&] { return window->getPage() > PagedListWindow::kFirstPage; });
     }}};

// The same seeded orders serve this list, where their spread of ages gives the "how long ago"
// column different units.
const Registrar kRedeems{{"records_redeem_window", "RedeemWindow: recent withdrawals and how long ago",
                          [](Stage& stage) { showList(stage, [] { return RedeemWindow::create(); }); }}};

} // namespace
