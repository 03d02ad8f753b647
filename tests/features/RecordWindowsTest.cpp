// The gift-record and withdrawal windows against the development server: captions and sizes, pages of
// 20, 20 and 5 and then empty pages as the driver pulls the list past its end, and what each row shows
// (the shortened order time, the five status displays and nothing for others, the relative times).
#include "ShopFixture.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "features/records/RecordWidget.h"
#include "features/records/RecordWindow.h"
#include "features/records/RedeemWidget.h"
#include "features/records/RedeemWindow.h"
#include "kit/ScaleSprite.h"
#include "kit/currency/DiamondIndicator.h"
#include "modal/Container.h"

#include <cstdlib>

namespace {

// Seeds orders in the server's database, opens the gift-record or withdrawal window and checks the
// rows its list builds from the answers. Both windows share the PagedListWindow base, so one
// helper pulls either of them through its pages, waiting for each load to end before the next
// pull. A relay, where a test uses one, has to exist before the window is created, or the first
// request would be missing from its log. The row format of withdrawals is also checked on widgets
// built directly, with a fixed time.
class RecordWindowsTest : public shop_test::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        scene = screen.runScene();
    }
    // Drags the list up past its last row and lets go, then lets the bounce finish.
    void pullPastTheEnd(PagedListWindow* window) {
        screen.pullPastBottom(window->getListView());
        screen.step();
    }
    // Pages of 20, 20 and 5, then empty pages: the rows and the page asked for next after each pull.
    void pagesThrough(PagedListWindow* window) {
        // The page is the one to be asked for next. The loading flags are part of the condition so
        // that the next pull does not fall into a load that is still running.
        auto settled = [&](std::size_t rows, int32_t page) {
            return screen.waitUntil([&] {
                return window->getListView()->getItems().size() == rows && window->getPage() == page &&
                       !window->getLoadMore()->isLoadingMore() && !window->getLoadMore()->isLoadingNew();
            });
        };
        // Opening the window loads the first page without a pull, so 20 rows stand and page 2 is
        // next.
        ASSERT_TRUE(settled(20, 2));
        pullPastTheEnd(window);
        ASSERT_TRUE(settled(40, 3));
        pullPastTheEnd(window);
        ASSERT_TRUE(settled(45, 4));
        pullPastTheEnd(window);
        // The row count stays at 45 from here on, so the page number is the sign that the empty
        // answer was handled.
        ASSERT_TRUE(settled(45, 5)) << "an empty page still moves the page on";
        pullPastTheEnd(window);
        ASSERT_TRUE(settled(45, 6));
    }

    // Orders a minute apart, the newest just made.
    void seedMinuteApart(int count) {
        for (int i = 0; i < count; ++i) {
            // Order i is 60 * i seconds old, from 0 up to 2640 for the 45th, so no two share a
            // time and newest first is a definite order.
            seedOrder(i, 60 * i);
        }
    }

    ContainerScene* scene = nullptr;
};

TEST_F(RecordWindowsTest, TheGiftRecordPagesTwentyTwentyFiveThenEmptyPages) {
    seedMinuteApart(45);
    Relay relay;
    auto* window = RecordWindow::create();
    ContainerScene::showNode(window);
    EXPECT_EQ(window->getBackground()->getContentSize(), (engine::Size{312, 353}));
    EXPECT_EQ(window->getTitleLabel()->getString(), "Gift Record");
    ASSERT_EQ(window->getCaptions().size(), 2u);
    EXPECT_EQ(window->getCaptions()[0]->getString(), "Time");
    EXPECT_EQ(window->getCaptions()[1]->getString(), "Status");
    // The caption stands at x 312 - 30 = 282 and y 353 - 85 = 268.
    EXPECT_EQ(window->getCaptions()[1]->getPosition(), (engine::Vec2{312 - 30, 353 - 85}));
    pagesThrough(window);
    // One request for the opening and one for each of the four pulls.
    EXPECT_EQ(relay.count("sent /reward/orders"), 5);
}

TEST_F(RecordWindowsTest, TheCountersShowARefundOnTheNextOpening) {
    // Leaves 6000 diamonds on the server and 1000 on the device, so the counter below starts out
    // behind.
    orderAndRefund();
    Relay relay;
    DiamondIndicator* shown = DiamondIndicator::create(Player::getPlayer()->diamonds);
    scene->addChild(shown);
    auto* window = RecordWindow::create();
    ContainerScene::showNode(window);
    ASSERT_TRUE(screen.waitUntil([&] { return relay.count("answered /reward/orders") == 1; }));
    // The relay logs the answer just before handing it to the game, so another frame is run before
    // the balance and the counter are read.
    screen.step();
    EXPECT_EQ(Player::getPlayer()->diamonds, 6000);
    EXPECT_EQ(shown->getAmountLabel()->getString(), "6000");
}

TEST_F(RecordWindowsTest, TheWithdrawalListPagesTwentyTwentyFiveThenEmptyPages) {
    seedMinuteApart(45);
    Relay relay;
    auto* window = RedeemWindow::create();
    ContainerScene::showNode(window);
    EXPECT_EQ(window->getBackground()->getContentSize(), (engine::Size{312, 450}));
    EXPECT_EQ(window->getTitleLabel()->getString(), "List of withdrawals");
    ASSERT_EQ(window->getCaptions().size(), 3u);
    EXPECT_EQ(window->getCaptions()[1]->getString(), "Name");
    EXPECT_EQ(window->getCaptions()[1]->getPosition(), (engine::Vec2{156, 450 - 85}));
    EXPECT_EQ(window->getCaptions()[2]->getString(), "Currency");
    EXPECT_EQ(window->getCaptions()[2]->getPosition(), (engine::Vec2{312 - 20, 450 - 85}));
    pagesThrough(window);
    EXPECT_EQ(relay.count("sent /exchange/leaderboard"), 5);
    // Newest first: the first row is a few seconds old at most.
    auto* first = dynamic_cast<RedeemWidget*>(window->getListView()->getItem(0));
    // The cast gives null for a row of another type, and the assertion stops the test before it is
    // used.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTimeLabel()->getString(), "Just now");
    // The first three characters are kept and the rest becomes four stars: "1234567" would read
    // "123****".
    EXPECT_EQ(first->getNameLabel()->getString(), uid.substr(0, 3) + "****");
    EXPECT_EQ(first->getAmountLabel()->getString(), "$5");
}

TEST_F(RecordWindowsTest, WithNoOrdersAnywhereBothListsSaySoInALine) {
    for (const bool records : {true, false}) {
        // The casts give both branches the same base type, which the conditional operator needs.
        PagedListWindow* window = records ? static_cast<PagedListWindow*>(RecordWindow::create())
                                          : static_cast<PagedListWindow*>(RedeemWindow::create());
        const char* line = records ? "No gift cards ordered yet" : "No withdrawals yet";
        ContainerScene::showNode(window);
        // An empty answer adds no row to wait for, but it moves the page from 1 to 2.
        ASSERT_TRUE(screen.waitUntil([&] { return window->getPage() == 2; })) << line;
        screen.step();
        EXPECT_TRUE(screen.wasDrawn(line));
        EXPECT_TRUE(window->getListView()->getItems().empty());
        // The first window is closed so that the second pass starts with a free scene.
        ContainerScene::dismiss(window);
    }
}

TEST_F(RecordWindowsTest, OrderRowsShowTheShortTimeTheItemAndTheStatusDisplay) {
    // Statuses 0 to 6, newest first; 4 to 6 are not the server's own states but may come.
    for (int status = 0; status <= 6; ++status) {
        // Higher statuses are made younger: status 6 is 94 seconds old and status 0 is 100, so
        // status s ends up in row 6 - s.
        seedOrder(status, 100 - status, status, "Google", "10");
    }
    auto* window = RecordWindow::create();
    ContainerScene::showNode(window);
    ASSERT_TRUE(screen.waitUntil([&] { return window->getListView()->getItems().size() == 7; }));
    screen.step();
    for (int status = 0; status <= 6; ++status) {
        auto* row =
            dynamic_cast<RecordWidget*>(window->getListView()->getItem(static_cast<std::size_t>(6 - status)));
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->getRecord().status, status);
        EXPECT_EQ(row->getContentSize(), (engine::Size{312, 38}));
        // The length is checked by itself because the next comparison uses the same function as
        // the row may use and would not notice a wrong length.
        EXPECT_EQ(row->getTimeLabel()->getString().size(), 8u) << row->getRecord().ctime;
        EXPECT_EQ(row->getTimeLabel()->getString(), records::shortOrderTime(row->getRecord().ctime));
        EXPECT_EQ(row->getItemLabel()->getString(), "$10 Google");
        EXPECT_EQ(row->getTimeLabel()->getPosition(), (engine::Vec2{51, 19}));
        EXPECT_EQ(row->getItemLabel()->getPosition(), (engine::Vec2{156, 19}));
        // Statuses 0, 1, 4 and 5 show text, 2 and 3 show an icon, and 6 shows neither. Of those
        // with text, 0 reads "Processing" and the others "Pending".
        const bool text = status == 0 || status == 1 || status == 4 || status == 5;
        EXPECT_EQ(row->getStatusLabel()->isVisible(), text) << status;
        EXPECT_EQ(row->getStatusLabel()->getString(), status == 0 ? "Processing" : text ? "Pending" : "");
        EXPECT_EQ(row->getSuccessIcon()->isVisible(), status == 2);
        EXPECT_EQ(row->getFailureIcon()->isVisible(), status == 3);
        EXPECT_EQ(row->getSuccessIcon()->getContentSize(), (engine::Size{18, 18}));
        EXPECT_EQ(row->getFailureIcon()->getPosition(), (engine::Vec2{261, 19}));
    }
    EXPECT_TRUE(screen.wasDrawn("Processing") && screen.wasDrawn("Pending"));
}

TEST_F(RecordWindowsTest, WithdrawalRowsReadTheirAgeAndATimeThatIsNotANumberShowsNothing) {
    // The date case depends on the local time zone, so it is fixed to UTC; tzset makes the C
    // library read the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    const int64_t now = 1772700000; // 2026-03-05 08:40:00 UTC
    struct Case {
        std::string ctime;
        const char* text;
    };
    // The ages sit at the edges of the ranges: 119 / 60 gives 1 minute, 3599 / 60 gives 59, and
    // 86400 seconds still read as 24 hours while one second more turns into a date without leading
    // zeros. A time 5 seconds ahead counts as now.
    for (const Case& c :
         {Case{std::to_string(now - 59), "Just now"}, Case{std::to_string(now - 119), "1 min ago"},
          Case{std::to_string(now - 3599), "59 mins ago"}, Case{std::to_string(now - 86400), "24 hours ago"},
          Case{std::to_string(now - 86401), "2026-3-4"}, Case{std::to_string(now + 5), "Just now"},
          Case{"soon", ""}, Case{"", ""}}) {
        Redeem redeem;
        redeem.ctime = c.ctime;
        redeem.username = "ABC****";
        // The literal is split because a hex escape takes in all hex digits that follow, so "10"
        // would become part of the pound sign's last byte.
        redeem.amount = "\xC2\xA3"
                        "10";
        RedeemWidget* row = RedeemWidget::create(redeem, now);
        ASSERT_NE(row, nullptr) << c.ctime;
        EXPECT_EQ(row->getTimeLabel()->getString(), c.text) << c.ctime;
        EXPECT_EQ(row->getAmountLabel()->getString(), "\xC2\xA3"
                                                      "10");
        EXPECT_EQ(row->getAmountLabel()->getPosition(), (engine::Vec2{261, 19}));
    }
    // The time zone belongs to the whole process, so it is removed again for the tests that
    // follow.
    unsetenv("TZ");
    tzset();
}

TEST_F(RecordWindowsTest, APageThatArrivesAfterTheWindowClosedAddsNothing) {
    seedOrder(1, 10);
    Relay relay;
    auto* window = RecordWindow::create();
    // Closing takes the window out of the scene; this reference keeps it alive so that its list
    // can still be read afterwards.
    engine::RefPtr<RecordWindow> keep(window);
    ContainerScene::showNode(window);
    ASSERT_TRUE(screen.tap(window->getCloseButton()));
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 0u);
    ASSERT_TRUE(screen.waitUntil([&] { return relay.count("answered /reward/orders") == 1; }));
    // The frames after the logged answer give a late page the chance to add rows, so that an empty
    // list means something.
    screen.step(2);
    EXPECT_TRUE(window->getListView()->getItems().empty());
    EXPECT_FALSE(window->getLoadMore()->isLoadingNew()) << "the page still ended its load";
}

} // namespace
