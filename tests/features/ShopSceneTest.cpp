// The gift shop against the development server: the region at opening and when the cards are asked
// for, the cached and fetched region lists and what a choice leaves behind, the card grid two a row
// with its colour sets and pictures, the ticker, the region list toggle, the windows it opens and the
// two ways out.
#include "features/shop/ShopScene.h"

#include "ShopFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ListView.h"
#include "features/exchange/CardWindow.h"
#include "features/records/RecordWindow.h"
#include "features/records/RedeemWindow.h"
#include "features/shop/AreaWidget.h"
#include "features/shop/CardWidget.h"
#include "features/shop/ShopTicker.h"
#include "kit/Button.h"
#include "kit/Scissor.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/DiamondIndicator.h"
#include "modal/Container.h"

#include <nlohmann/json.hpp>

namespace {

// Opens the shop on the development server and follows it from the region list to the cards, their
// pictures, the ticker and the windows. The areas decide the region and the region decides the
// card request, so the store is filled before opening when a test wants the cached path and left
// empty when it wants the fetched one. A relay must be in place before the shop is created, as
// opening sends requests at once. Tests that expect nothing to happen first wait for the answer
// that could have caused it, then run some more frames.
class ShopSceneTest : public shop_test::ShopFixture {
  protected:
    // A failed creation is noted with EXPECT, because ASSERT returns without a value and cannot
    // stand in a function that returns a pointer.
    ShopScene* open() {
        auto* shop = ShopScene::create();
        EXPECT_NE(shop, nullptr);
        screen.runScene(shop);
        return shop;
    }
    // Collects a row's cards in child order, which puts the left card first, and skips children of
    // other types. A row with a single card gives a vector of one, so index 1 is valid for full
    // rows only.
    static std::vector<CardWidget*> cardsOf(engine::Node* row) {
        std::vector<CardWidget*> cards;
        for (engine::Node* child : row->getChildren()) {
            if (auto* card = dynamic_cast<CardWidget*>(child)) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // Counts rows, not cards: the server's six cards make 3 rows. It cannot tell a reload from the
    // old grid when both have the same number of rows.
    bool waitForCards(ShopScene* shop, std::size_t rows) {
        return screen.waitUntil([&] { return shop->getCardGrid()->getItems().size() == rows; });
    }
    // Finds the list row by its area's name and returns null when no row has it.
    AreaWidget* areaRow(ShopScene* shop, const std::string& name) {
        for (const auto& item : shop->getRegionList()->getItems()) {
            auto* row = dynamic_cast<AreaWidget*>(item.get());
            if (row != nullptr && row->getArea().name == name) {
                return row;
            }
        }
        return nullptr;
    }
};

TEST_F(ShopSceneTest, TheFirstVisitReadsUnitedStatesAndAsksForCardsOnlyAfterTheAreasArrive) {
    Relay relay;
    // On stage without a frame yet, so that no answer can have arrived.
    ShopScene* shop = ShopScene::create();
    ASSERT_NE(shop, nullptr);
    // The scene is started through the director instead of open(), so the checks below see the
    // state before the driver runs a frame.
    engine::Director::getInstance().runWithScene(shop);
    EXPECT_EQ(shop->getRegionLabel()->getString(), "United States");
    // Position 0 means the first line of the log.
    EXPECT_EQ(relay.indexOf("sent /exchange/leaderboard"), 0) << "the ticker's request goes first";
    EXPECT_EQ(relay.count("sent /areas"), 1);
    EXPECT_EQ(relay.count("sent /v3/reward/list"), 0);

    ASSERT_TRUE(waitForCards(shop, 3));
    // The places in the log give the order: the card request must stand after the areas' answer,
    // since the region comes from that list.
    EXPECT_LT(relay.indexOf("answered /areas"), relay.indexOf("sent /v3/reward/list"));
    const std::vector<Area> expected{{"United States"}, {"United Kingdom"}, {"Canada"}, {"Australia"}};
    EXPECT_EQ(Store::getStore()->areas, expected);
    EXPECT_EQ(shop->getRegionList()->getItems().size(), 4u);
    EXPECT_EQ(cardsOf(shop->getCardGrid()->getItem(0))[0]->getCard().area, "United States");
}

TEST_F(ShopSceneTest, TenThousandCardsBuildOnlyTheRowsNearTheView) {
    Relay relay;
    relay.edit("/v3/reward/list", [](std::string& body) {
        auto answer = nlohmann::json::parse(body);
        auto& rewards = answer["data"]["rewards"];
        // The first card is copied before the array is emptied, because the reference points into
        // the same answer.
        const nlohmann::json card = rewards.at(0);
        rewards = nlohmann::json::array();
        for (int i = 0; i < 10000; ++i) {
            nlohmann::json copy = card;
            copy["id"] = "card-" + std::to_string(i);
            rewards.push_back(std::move(copy));
        }
        // The relay passes on the body text, so the changed answer has to be written back into it.
        body = answer.dump();
        return true;
    });
    ShopScene* shop = open();
    // 10,000 cards at two a row are 5,000 rows, known to the grid although few of them are built.
    ASSERT_TRUE(screen.waitUntil([&] { return shop->getCardGrid()->getLazyRowCount() == 5000; }));
    const auto built = shop->getCardGrid()->getItems().size();
    EXPECT_GT(built, 0u);
    // The grid is 812 - 308 = 504 high and a row 235, so about three rows fill the view; 8 leaves
    // room for some beyond its edges.
    EXPECT_LE(built, 8u);
    EXPECT_EQ(cardsOf(shop->getCardGrid()->getItem(0))[1]->getCard().id, "card-1");
    // Far down the list, the rows there are the ones built.
    shop->getCardGrid()->jumpToBottom();
    // The jump moves the view, and a frame is needed for the grid to build the rows there.
    screen.step(1);
    EXPECT_LE(shop->getCardGrid()->getItems().size(), 8u);
    EXPECT_EQ(cardsOf(shop->getCardGrid()->getItems().back().get()).back()->getCard().id, "card-9999");
}

TEST_F(ShopSceneTest, TheCountersShowARefundOnTheNextOpening) {
    // The server holds 6000 diamonds and the device 1000, so a counter showing 6000 must have been
    // updated by opening the shop.
    orderAndRefund();
    Relay relay;
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    EXPECT_EQ(Player::getPlayer()->diamonds, 6000);
    EXPECT_EQ(shop->getCurrencyNode()->getDiamondIndicator()->getAmountLabel()->getString(), "6000");
}

TEST_F(ShopSceneTest, AFailedAreaRequestShowsNoRegionsAndAsksForNoCards) {
    Relay relay;
    relay.fail("/areas");
    ShopScene* shop = open();
    ASSERT_TRUE(screen.waitUntil([&] { return relay.count("answered /areas") == 1; }));
    // Time for a wrong card request to go out after the failure, since its absence cannot be
    // waited for.
    screen.advance(0.5);
    EXPECT_EQ(relay.count("sent /v3/reward/list"), 0);
    EXPECT_TRUE(shop->getRegionList()->getItems().empty());
    EXPECT_TRUE(shop->getCardGrid()->getItems().empty());
    EXPECT_TRUE(Store::getStore()->areas.empty());
}

TEST_F(ShopSceneTest, AnswersThatArriveAfterTheShopLeftChangeNothing) {
    seedOrder(1, 10); // a withdrawal for the ticker
    Relay relay;
    ShopScene* shop = ShopScene::create();
    // Holds the shop after the scene change, so that its lists can be read once the late answers
    // have come.
    engine::RefPtr<ShopScene> keep(shop);
    engine::Director::getInstance().runWithScene(shop);
    screen.runScene(); // left before any answer
    // Both answers must have come before the empty lists below prove anything; the frames after
    // that let late callbacks run.
    ASSERT_TRUE(screen.waitUntil([&] {
        return relay.count("answered /areas") == 1 && relay.count("answered /exchange/leaderboard") == 1;
    }));
    screen.step(2);
    EXPECT_TRUE(Store::getStore()->areas.empty());
    EXPECT_EQ(relay.count("sent /v3/reward/list"), 0);
    EXPECT_TRUE(shop->getRegionList()->getItems().empty());
    EXPECT_TRUE(shop->getTicker()->getTexts().empty());
}

TEST_F(ShopSceneTest, ACachedListAsksForTheCardsAtOnceAndNeverForTheAreas) {
    // Areas in the store before opening stand for a list kept from an earlier visit. No current
    // area is set, so the first entry, Canada, is the region shown.
    Store::getStore()->areas = {{"Canada"}, {"Australia"}};
    Relay relay;
    ShopScene* shop = open();
    EXPECT_EQ(shop->getRegionLabel()->getString(), "Canada");
    // No wait comes before this check: with the region known, the card request goes out as the
    // shop opens.
    EXPECT_EQ(relay.count("sent /v3/reward/list"), 1);
    ASSERT_TRUE(waitForCards(shop, 3));
    EXPECT_EQ(cardsOf(shop->getCardGrid()->getItem(0))[0]->getCard().currencyCode, "CAD");
    EXPECT_EQ(relay.count("sent /areas"), 0);
    EXPECT_EQ(shop->getRegionList()->getItems().size(), 2u);
}

TEST_F(ShopSceneTest, AChoiceFromTheCachedListIsRememberedAcrossVisitsOneFromAFetchedListIsNot) {
    // First visit: the list is fetched; choosing Canada shows its cards but is not kept.
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    ASSERT_TRUE(screen.tap(screen.find(ShopScene::kRegionArrowName)));
    screen.step();
    ASSERT_TRUE(shop->getRegionList()->isVisible());
    ASSERT_TRUE(screen.tap(areaRow(shop, "Canada")));
    EXPECT_EQ(shop->getRegionLabel()->getString(), "Canada");
    EXPECT_TRUE(shop->getRegionList()->isVisible()) << "choosing leaves the list open";
    // The grid had cards before the choice, so a row count would be met too early; the currency
    // tells the new cards from the old. The null check covers the time when the grid has no row.
    ASSERT_TRUE(screen.waitUntil([&] {
        auto* row = shop->getCardGrid()->getItem(0);
        return row != nullptr && cardsOf(row)[0]->getCard().currencyCode == "CAD";
    }));
    EXPECT_EQ(Store::getStore()->currentArea, "");

    // Second visit: the cached list; its first entry shows, and a choice is kept.
    shop = open();
    // The first visit left its fetched list in the store but no choice, so the first entry shows
    // again and not Canada.
    EXPECT_EQ(shop->getRegionLabel()->getString(), "United States");
    ASSERT_TRUE(screen.tap(screen.find(ShopScene::kRegionArrowName)));
    screen.step();
    ASSERT_TRUE(screen.tap(areaRow(shop, "Australia")));
    EXPECT_EQ(Store::getStore()->currentArea, "Australia");
    ASSERT_TRUE(screen.waitUntil([&] {
        auto* row = shop->getCardGrid()->getItem(0);
        return row != nullptr && cardsOf(row)[0]->getCard().currencyCode == "AUD";
    }));

    // Third visit, and after a restart of the settings: Australia.
    Store::getStore()->currentArea.clear();
    // The name was cleared in memory just before, so the region of the third visit has to come
    // from the saved settings.
    Store::getStore()->load();
    shop = open();
    EXPECT_EQ(shop->getRegionLabel()->getString(), "Australia");
}

TEST_F(ShopSceneTest, OnlyTheLatestRegionsCardsFillTheGrid) {
    Store::getStore()->areas = {{"Canada"}, {"Australia"}, {"United Kingdom"}};
    Relay relay;
    ShopScene* shop = open();
    // Opening already asked for Canada's cards, so these two calls make three requests under way
    // at once.
    shop->reloadCards("Australia");
    shop->reloadCards("United Kingdom");
    // The test waits for the three answers in whatever order they come, so that a late one for an
    // earlier region has had its chance to fill the grid.
    ASSERT_TRUE(screen.waitUntil([&] { return relay.count("answered /v3/reward/list") == 3; }));
    screen.step(2);
    // 3 rows, not 9: the answers of the earlier regions are dropped, neither shown nor added.
    ASSERT_EQ(shop->getCardGrid()->getItems().size(), 3u);
    for (const auto& row : shop->getCardGrid()->getItems()) {
        for (CardWidget* card : cardsOf(row.get())) {
            EXPECT_EQ(card->getCard().area, "United Kingdom");
        }
    }
}

TEST_F(ShopSceneTest, CardsSitTwoARowAndAnOddLastOneStandsAlone) {
    Relay relay;
    relay.edit("/v3/reward/list", [](std::string& body) {
        auto answer = nlohmann::json::parse(body);
        // Removing the last of six cards leaves five, which make rows of 2, 2 and 1.
        answer["data"]["rewards"].erase(answer["data"]["rewards"].size() - 1);
        body = answer.dump();
        return true;
    });
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    const auto& rows = shop->getCardGrid()->getItems();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k]->getContentSize(), (engine::Size{375, 235}));
        const auto cards = cardsOf(rows[k].get());
        ASSERT_EQ(cards.size(), k < 2 ? 2u : 1u) << "row " << k;
        // The anchor is at the left edge, so x is where the card begins: 25 + 157 = 182 ends the
        // first card, and the second starts 15 further on, at 197. The height is 235 / 2 + 15 =
        // 132.5.
        EXPECT_EQ(cards[0]->getPosition(), (engine::Vec2{25, 235 / 2.0f + 15}));
        EXPECT_EQ(cards[0]->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
        if (cards.size() == 2) {
            EXPECT_EQ(cards[1]->getPosition(), (engine::Vec2{197, 235 / 2.0f + 15}));
        }
    }
    EXPECT_EQ(cardsOf(rows[2].get())[0]->getCard().id, "us-google-10")
        << "the last card of the answer was dropped";
}

TEST_F(ShopSceneTest, AmazonCardsWearTheYellowSetOthersTheBlueWithTheirCostInThousandsAndPicture) {
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    std::vector<CardWidget*> all;
    for (const auto& row : shop->getCardGrid()->getItems()) {
        for (CardWidget* card : cardsOf(row.get())) {
            all.push_back(card);
        }
    }
    // Makes sure that the loops below have cards to check.
    ASSERT_EQ(all.size(), 6u);
    for (CardWidget* card : all) {
        // The colour set follows from the name containing "Amazon", with regard to case; any other
        // name takes the blue one.
        const bool amazon = card->getCard().name.find("Amazon") != std::string::npos;
        const std::string face = card->getFace()->getTexture()->path();
        const std::string plate = card->getPlate()->getTexture()->path();
        EXPECT_NE(face.find(amazon ? "shop_card_yellow.png" : "shop_card_blue.png"), std::string::npos)
            << face;
        EXPECT_NE(plate.find(amazon ? "shop_diamond_yellow.png" : "shop_diamond_blue.png"),
                  std::string::npos);
        // Whole thousands: 5000 / 1000 gives "5k", and a remainder would be cut off.
        EXPECT_EQ(card->getCostLabel()->getString(), std::to_string(card->getCard().diamond / 1000) + "k");
        EXPECT_EQ(card->getPriceLabel()->getString(), "USD $" + card->getCard().price);
        EXPECT_EQ(card->getContentSize(), (engine::Size{157, 196}));
        // The icon and the cost are centred on the plate together.
        const float iconX = card->getDiamondIcon()->getPositionX();
        // The plate is 114 wide, the icon 22 and the gap 7. With a cost label 20 wide the group
        // takes 49, so the icon starts at (114 - 49) / 2 = 32.5 and the label at 61.5.
        EXPECT_FLOAT_EQ(iconX, (114 - (22 + 7 + card->getCostLabel()->getContentSize().width)) / 2);
        EXPECT_FLOAT_EQ(card->getCostLabel()->getPositionX(), iconX + 22 + 7);
    }
    // The pictures arrive after the cards, so each card is waited for; their size and place are
    // checked once they are there.
    ASSERT_TRUE(screen.waitUntil([&] {
        return std::all_of(all.begin(), all.end(),
                           [](CardWidget* c) { return c->getPicture()->getTexture() != nullptr; });
    }));
    for (CardWidget* card : all) {
        EXPECT_EQ(card->getPicture()->getContentSize(), (engine::Size{109, 79}));
        EXPECT_EQ(card->getPicture()->getPosition(), (engine::Vec2{155 / 2.0f, 168 - 10}));
    }
    EXPECT_TRUE(screen.wasDrawn("5k") && screen.wasDrawn("10k"));
}

TEST_F(ShopSceneTest, ACardWhosePictureCannotBeFetchedShowsNone) {
    Relay relay;
    // The request still reaches the server; the relay turns its answer into a failed transfer.
    relay.fail("/static/cards/amazon.png");
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    ASSERT_TRUE(screen.waitUntil([&] {
        // At least one, because several cards share a picture and the test does not fix how often
        // it is asked for.
        return relay.count("answered /static/cards/amazon.png") >= 1 &&
               relay.count("answered /static/cards/google.png") >= 1;
    }));
    CardWidget* amazon = cardsOf(shop->getCardGrid()->getItem(0))[0];
    CardWidget* google = cardsOf(shop->getCardGrid()->getItem(0))[1];
    ASSERT_NE(amazon->getCard().name.find("Amazon"), std::string::npos);
    // The picture that came is decoded off the main thread; the one that failed never shows.
    EXPECT_TRUE(screen.waitUntil([&] { return google->getPicture()->getTexture() != nullptr; }));
    // Checked after the other picture has been decoded, so the missing one is not just late.
    EXPECT_EQ(amazon->getPicture()->getTexture(), nullptr);
}

TEST_F(ShopSceneTest, WithoutWithdrawalsTheTickerStaysEmptyAndIdle) {
    Relay relay;
    ShopScene* shop = open();
    ASSERT_TRUE(screen.waitUntil([&] { return relay.count("answered /exchange/leaderboard") == 1; }));
    // A second in which a ticker that started without texts would show a text, move its index or
    // run an action.
    screen.advance(1);
    ShopTicker* ticker = shop->getTicker();
    EXPECT_TRUE(ticker->getTexts().empty());
    EXPECT_EQ(ticker->getIndex(), 0);
    EXPECT_EQ(ticker->getLabel()->getString(), "");
    EXPECT_EQ(ticker->getLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(ShopSceneTest, TheTickerScrollsItsTextsInOrderAndLoops) {
    // The $5 order is 10 seconds old and the $10 one 20, so newest first puts $5 at the head of
    // the ticker.
    seedOrder(1, 10, 0, "Amazon", "5");
    seedOrder(2, 20, 1, "Google", "10");
    ShopScene* shop = open();
    ShopTicker* ticker = shop->getTicker();
    ASSERT_TRUE(screen.waitUntil([&] { return ticker->getTexts().size() == 2; }));
    const std::string shortUid = uid.substr(0, 3) + "****";
    EXPECT_EQ(ticker->getTexts(),
              (std::vector<std::string>{shortUid + " had redeemed $5", shortUid + " had redeemed $10"}));
    EXPECT_EQ(ticker->getClip()->getContentSize(), (engine::Size{200, 36}));
    EXPECT_EQ(ticker->getClip()->getPosition(), (engine::Vec2{51, 18}));

    engine::Label* label = ticker->getLabel();
    // The label travels the clip's width plus its own in one pass. If it is 80 wide, that is 280
    // in 8 * 60 = 480 frames, about 0.58 a frame.
    const float step = (200 + label->getContentSize().width) / (ShopTicker::kPassSeconds * 60);
    // The label may have moved for some frames before the wait noticed the texts, hence a
    // tolerance of three steps.
    EXPECT_NEAR(label->getPositionX(), 200, 3 * step) << "enters at the clip's right edge";
    std::vector<std::string> seen{label->getString()};
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass: 8 s across the clip, then 0 to 4 whole seconds of pause, then the next text.
        const int32_t index = ticker->getIndex();
        int frames = 0;
        float lowest = label->getPositionX();
        // The width is taken before the pass, because the label holds the next text when the loop
        // ends.
        const float width = label->getContentSize().width;
        // The pass ends when the index moves on. The limit of 13 seconds, one more than the
        // longest pass and pause, makes a stuck ticker fail instead of looping for ever.
        while (ticker->getIndex() == index && frames < 13 * 60) {
            screen.step();
            ++frames;
            lowest = std::min(lowest, label->getPositionX());
        }
        // A pass without a pause is 480 frames and one with the longest pause 720; two frames
        // either way allow for rounding.
        EXPECT_GE(frames, 8 * 60 - 2);
        EXPECT_LE(frames, 12 * 60 + 2);
        EXPECT_NEAR(lowest, -width, step + 0.5f) << "leaves by the clip's left edge";
        seen.push_back(label->getString());
    }
    // The first text and the three that followed it: with two texts the ticker starts over at the
    // third.
    EXPECT_EQ(seen, (std::vector<std::string>{ticker->getTexts()[0], ticker->getTexts()[1],
                                              ticker->getTexts()[0], ticker->getTexts()[1]}));
    // The index counts on past the number of texts and does not return to 0, so after four texts
    // it is 4.
    EXPECT_EQ(ticker->getIndex(), 4);
}

TEST_F(ShopSceneTest, TheRegionListOpensAndClosesByTheArrowOrATapOutside) {
    Store::getStore()->areas = {{"Canada"}, {"Australia"}};
    ShopScene* shop = open();
    kp::Button* arrow = shop->getRegionArrow();
    // The arrow stands at 90 degrees while the list is closed and at 0 while it is open.
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    EXPECT_EQ(arrow->getPosition(), (engine::Vec2{172, 18}));
    EXPECT_FALSE(shop->getRegionList()->isVisible());
    EXPECT_FALSE(shop->getDismissLayer()->isVisible());
    EXPECT_EQ(shop->getRegionList()->getContentSize(), (engine::Size{190, 252}));

    ASSERT_TRUE(screen.tap(arrow));
    EXPECT_TRUE(shop->getRegionList()->isVisible());
    EXPECT_TRUE(shop->getDismissLayer()->isVisible());
    // A little more than the turn lasts, so that the arrow has come to rest when its angle is
    // read.
    screen.advance(ShopScene::kArrowTurnSeconds + 0.05);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 0);

    // A tap outside the list, over the card grid: the list closes and no card opens.
    ASSERT_TRUE(waitForCards(shop, 3));
    // The tap lands on a card that would open its order form if the touch reached it; the dismiss
    // layer, visible while the list is open, takes it first.
    screen.tapAt(screen_test::ScreenDriver::worldCentre(cardsOf(shop->getCardGrid()->getItem(1))[0]));
    EXPECT_FALSE(shop->getRegionList()->isVisible());
    EXPECT_FALSE(shop->getDismissLayer()->isVisible());
    EXPECT_EQ(shop->getContainerNode()->getSubnodesCount(), 0u);
    screen.advance(ShopScene::kArrowTurnSeconds + 0.05);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
}

TEST_F(ShopSceneTest, ATapOnTheRegionBoxOpensAndClosesTheListAsTheArrowDoes) {
    Store::getStore()->areas = {{"Canada"}, {"Australia"}};
    ShopScene* shop = open();
    // On the region's name, well left of the arrow.
    const engine::Vec2 name = screen_test::ScreenDriver::worldCentre(shop->getRegionLabel());
    // Makes sure that the point is more than 44 to the left of the arrow's centre, so that the tap
    // tests the box and not the arrow.
    ASSERT_LT(name.x, screen_test::ScreenDriver::worldCentre(shop->getRegionArrow()).x - 44);
    screen.tapAt(name);
    EXPECT_TRUE(shop->getRegionList()->isVisible());
    screen.advance(ShopScene::kArrowTurnSeconds + 0.05);
    EXPECT_FLOAT_EQ(shop->getRegionArrow()->getRotation(), 0);
    // The same point closes the list again, although the dismiss layer is now showing.
    screen.tapAt(name);
    EXPECT_FALSE(shop->getRegionList()->isVisible());
}

TEST_F(ShopSceneTest, ACardOpensItsOrderFormAndTheTwoListButtonsTheirWindows) {
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    // The right card of the second row, so that a form that always took the first card would be
    // noticed by the id.
    CardWidget* card = cardsOf(shop->getCardGrid()->getItem(1))[1];
    ASSERT_TRUE(screen.tap(card));
    screen.step();
    auto* form = dynamic_cast<CardWindow*>(shop->getContainerNode()->getSubnode(0));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getCard().id, card->getCard().id);
    // An open window covers the shop's buttons, so each one is dismissed before the next tap.
    ContainerScene::dismiss();

    ASSERT_TRUE(screen.tap(screen.find(ShopTicker::kMoreButtonName)));
    ASSERT_EQ(shop->getContainerNode()->getSubnodesCount(), 1u);
    EXPECT_NE(dynamic_cast<RedeemWindow*>(shop->getContainerNode()->getSubnode(0)), nullptr);
    ContainerScene::dismiss();
    ASSERT_TRUE(screen.tap(screen.find(ShopScene::kGiftRecordButtonName)));
    ASSERT_EQ(shop->getContainerNode()->getSubnodesCount(), 1u);
    EXPECT_NE(dynamic_cast<RecordWindow*>(shop->getContainerNode()->getSubnode(0)), nullptr);
}

// A double tap on a card or on a list button opens one window (whose request goes once): the first
// tap's window covers the button before the second tap, in the same frame or 50 ms later.
TEST_F(ShopSceneTest, ADoubleTapOpensOneWindow) {
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    // The first tap has to hit, while the later ones may be taken by the window and are not
    // checked. An ASSERT in here leaves the lambda, not the test.
    const auto doubleTap = [&](engine::Node* button) {
        ASSERT_TRUE(screen.tap(button));
        screen.tap(button); // the same frame
        screen.step(3);     // 50 ms
        screen.tap(button);
        screen.step();
        // A single window after three taps: the two extra ones, in the same frame and 3 / 60 s =
        // 50 ms later, opened nothing.
        EXPECT_EQ(shop->getContainerNode()->getSubnodesCount(), 1u);
        // The window is closed and a frame run so that the next button is uncovered.
        ContainerScene::dismiss();
        screen.step();
    };
    doubleTap(cardsOf(shop->getCardGrid()->getItem(1))[1]);
    doubleTap(screen.find(ShopTicker::kMoreButtonName));
    doubleTap(screen.find(ShopScene::kGiftRecordButtonName));
}

TEST_F(ShopSceneTest, LeavingGoesHomeThenShowsAnInterstitialAndThePhonesBackClosesAWindowFirst) {
    std::vector<std::string> order;
    // The test's own way home notes the call and changes the scene, so the order of leaving and of
    // the interstitial can be read from one list.
    Navigator::getInstance().setRoute(Navigator::Destination::Home, [&] {
        order.push_back("home");
        engine::Director::getInstance().replaceScene(ContainerScene::create());
    });
    // Takes the place of the fixture's counter. It calls ended() at once, so whatever waits for
    // the interstitial to finish can go on.
    kp::InterstitialCounter::setShowForTesting([&](std::function<void()> ended) {
        order.push_back("interstitial");
        ended();
    });
    ShopScene* shop = open();
    ASSERT_TRUE(waitForCards(shop, 3));
    ASSERT_TRUE(screen.tap(cardsOf(shop->getCardGrid()->getItem(0))[0]));
    ASSERT_EQ(shop->getContainerNode()->getSubnodesCount(), 1u);
    // With a window open the phone's back button closes that window; leaving takes a second press.
    shop->physicalBackButtonDidTap();
    EXPECT_EQ(shop->getContainerNode()->getSubnodesCount(), 0u);
    EXPECT_TRUE(order.empty()) << "the window closed, the shop stays";

    shop->physicalBackButtonDidTap();
    EXPECT_EQ(order, (std::vector<std::string>{"home", "interstitial"}));
    // A frame is run so that the scene change has taken place before the running scene is read.
    screen.step();
    EXPECT_EQ(dynamic_cast<ShopScene*>(engine::Director::getInstance().getRunningScene()), nullptr);

    // The log is emptied so that the second way out, the button on screen, is compared from the
    // start.
    order.clear();
    shop = open();
    ASSERT_TRUE(screen.tap(screen.find("backHomeButton")));
    EXPECT_EQ(order, (std::vector<std::string>{"home", "interstitial"}));
}

TEST_F(ShopSceneTest, TheLayoutStandsWhereItShould) {
    ShopScene* shop = open();
    // 375 × 812 visible: Top 812.
    EXPECT_EQ(shop->getTicker()->getPosition(), (engine::Vec2{187.5f, 812 - 95}));
    // Heights are counted down from the top: 812 - 95 - 27 - 40 = 650.
    EXPECT_EQ(shop->getHeader()->getPosition(), (engine::Vec2{187.5f, 812 - 95 - 27 - 40}));
    EXPECT_EQ(shop->getGiftRecordButton()->getPosition(), (engine::Vec2{187.5f, 40}));
    EXPECT_EQ(shop->getGiftRecordButton()->getContentSize(), (engine::Size{134, 33}));
    // The grid begins above the gift record button: 40 + 33 + 23 = 96. It is 812 - 308 = 504 high,
    // so its upper edge is at 600 if it is anchored at the bottom.
    EXPECT_EQ(shop->getCardGrid()->getPosition(), (engine::Vec2{187.5f, 40 + 33 + 23}));
    EXPECT_EQ(shop->getCardGrid()->getContentSize(), (engine::Size{375, 812 - 308}));
    // Works out to x 187.5 + 161.5 - 9 = 340 and y 812 - 162 - 27 + 11 = 634.
    EXPECT_EQ(shop->getRegionList()->getPosition(), (engine::Vec2{187.5f + 161.5f - 9, 812 - 162 - 27 + 11}));
    EXPECT_EQ(shop->getBackButton()->getPosition(), (engine::Vec2{0, 812 - 3}));
    EXPECT_EQ(shop->getCurrencyNode()->getPosition(), (engine::Vec2{375 - 18, 812 - 15}));
    EXPECT_TRUE(screen.wasDrawn("Nations:"));
    EXPECT_TRUE(screen.wasDrawn("United States"));
}

} // namespace
