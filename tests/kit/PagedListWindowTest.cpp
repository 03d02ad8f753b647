// The paged list window: its layout, the first page at creation, the next on each overscroll, failures
// and late pages, and closing through the container.
#include "kit/PagedListWindow.h"

#include "ScreenDriver.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/ListView.h"
#include "kit/ScaleSprite.h"
#include "modal/Container.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

// A list window whose pages the test answers by hand.
class ScriptedListWindow : public PagedListWindow {
  public:
    static ScriptedListWindow* create() { return engine::createObject<ScriptedListWindow>(); }
    using PagedListWindow::init;
    bool init() override {
        // A caption is its text, its horizontal anchor and its x: "Time" starts 30 from the left
        // edge, "Status" ends 30 from the right edge, at 312 - 30 = 282.
        return initWithList({312, 353}, "Gift Record", {{"Time", 0, 30}, {"Status", 1, 312 - 30}},
                            "Nothing yet");
    }
    // The request is only noted and never answered here, so a load stays open until the test calls
    // answer. That lets a test look at the window in between, or close it first.
    void fetchPage(int32_t page, int32_t pageSize, PageReply reply) override {
        asked.push_back({page, pageSize});
        replies.push_back(std::move(reply));
    }
    // Answers the oldest open request with `count` rows.
    void answer(bool ok, int count) {
        Rows rows;
        for (int i = 0; i < count; ++i) {
            auto* row = engine::Node::create();
            row->setContentSize({312, 38});
            rows.emplace_back(row);
        }
        // There must be an open request, as front() on an empty vector is undefined. The reply is
        // taken out of the list before it is called, so a new request made from within it can
        // safely append to the same vector.
        PageReply reply = std::move(replies.front());
        replies.erase(replies.begin());
        reply(ok, std::move(rows));
    }

    std::vector<std::pair<int32_t, int32_t>> asked;
    std::vector<PageReply> replies;
};

class PagedListWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = screen.runScene();
        window = ScriptedListWindow::create();
        // This reference keeps the window alive after a test has closed it, so its state can still
        // be read and its open replies cleared in TearDown.
        keep = window;
        ContainerScene::showNode(window);
    }
    // An unanswered reply holds its window: let it go.
    void TearDown() override { keep->replies.clear(); }
    void overscroll() {
        screen.pullPastBottom(window->getListView());
        screen.step();
    }

    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
    ScriptedListWindow* window = nullptr;
    engine::RefPtr<ScriptedListWindow> keep;
};

TEST_F(PagedListWindowTest, CaptionsRuleAndListFillThePanel) {
    const auto& captions = window->getCaptions();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->getPosition(), (engine::Vec2{30, 353 - 85}));
    EXPECT_EQ(captions[0]->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(captions[1]->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
    EXPECT_EQ(captions[1]->getTextColor(), (engine::Color4B{66, 102, 109, 255}));
    EXPECT_FLOAT_EQ(captions[1]->getFontSize(), 16);
    // The rule lies at y = 353 - 104 = 249, centred at 156. With a width of 282 it runs from x =
    // 15 to 297, leaving 15 on either side.
    EXPECT_EQ(window->getRule()->getPosition(), (engine::Vec2{156, 353 - 104}));
    EXPECT_EQ(window->getRule()->getContentSize(), (engine::Size{282, 1}));
    engine::ListView* list = window->getListView();
    // The list is as high as the rule's y, 249, and is placed by its middle (156, 124.5), so it
    // fills the panel from the bottom edge up to the rule.
    EXPECT_EQ(list->getContentSize(), (engine::Size{312, 249}));
    EXPECT_EQ(list->getPosition(), (engine::Vec2{156, 124.5f}));
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_EQ(screen.find("pagedList"), list);
}

TEST_F(PagedListWindowTest, PagesLoadAtCreationAndOnEachOverscrollAndAdvanceEvenWhenEmpty) {
    // Creating the window is enough to ask for the first page; pages count from 1 and hold 20
    // rows.
    ASSERT_EQ(window->asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 20}}));
    EXPECT_TRUE(window->getLoadMore()->isLoadingNew());
    window->answer(true, 20);
    EXPECT_EQ(window->getListView()->getItems().size(), 20u);
    // The page number is the next one to ask for, not the last one loaded: after page 1 it is 2.
    EXPECT_EQ(window->getPage(), 2);
    EXPECT_FALSE(window->getLoadMore()->isLoadingNew());

    overscroll();
    ASSERT_EQ(window->asked.size(), 2u);
    EXPECT_EQ(window->asked[1].first, 2);
    // A failure keeps the rows and the page number but still ends the load; otherwise the next
    // overscroll would be ignored as a second load.
    window->answer(false, 0); // a failed page
    EXPECT_EQ(window->getPage(), 2);
    EXPECT_EQ(window->getListView()->getItems().size(), 20u);

    overscroll();
    ASSERT_EQ(window->asked.size(), 3u);
    EXPECT_EQ(window->asked[2].first, 2) << "the same page again";
    // Success alone moves the page on, whatever the number of rows: 2 becomes 3 with nothing
    // added.
    window->answer(true, 0);
    EXPECT_EQ(window->getPage(), 3) << "an empty page moves on";
}

// The line needs three things at once: a page that answered with success, a list without rows, and
// no reload under way. Each step below takes one of them away.
TEST_F(PagedListWindowTest, AnEmptyListSaysSoInALineOnceAPageHasAnswered) {
    screen.step();
    EXPECT_FALSE(screen.wasDrawn("Nothing yet")) << "not before the first page answers";
    window->answer(false, 0);
    screen.step();
    EXPECT_FALSE(screen.wasDrawn("Nothing yet")) << "a failed load is not an empty list";
    // After the failure the test starts the reload itself, which opens the request that the next
    // answer serves.
    window->getLoadMore()->loadNew();
    window->answer(true, 0);
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Nothing yet"));
    EXPECT_EQ(window->getEmptyLine()->getPosition(), window->getListView()->getPosition())
        << "the list's middle";

    // The list is still empty here, so it is the running reload that hides the line, and
    // afterwards the two new rows that keep it hidden.
    window->getLoadMore()->loadNew();
    screen.step();
    EXPECT_FALSE(screen.wasDrawn("Nothing yet")) << "hidden while the list reloads";
    window->answer(true, 2);
    screen.step();
    EXPECT_FALSE(screen.wasDrawn("Nothing yet"));
}

TEST_F(PagedListWindowTest, TheRowsLieOnADarkBedInsideThePanelBelowTheRule) {
    engine::Node* bed = window->getBed();
    ASSERT_NE(bed, nullptr);
    const engine::Rect box = bed->getBoundingBox();
    EXPECT_NEAR(box.minX(), PagedListWindow::kBedInset, 0.01f);
    EXPECT_NEAR(box.maxX(), 312 - PagedListWindow::kBedInset, 0.01f);
    EXPECT_NEAR(box.minY(), PagedListWindow::kBedInset, 0.01f);
    EXPECT_LT(box.maxY(), window->getRule()->getPositionY()) << "the captions stay on the light panel";
    // Drawn over the panel's images and under the list.
    window->answer(true, 0);
    screen.step();
    // Positions in the frame's draw order, where a higher one is drawn later and so lies on top;
    // -1 means not found.
    int panel = -1, ground = -1, line = -1, i = 0;
    // The line's text has no image file to look for, so it is recognised by its texture object
    // instead of a path.
    const engine::Texture* lineTexture = static_cast<engine::Label*>(window->getEmptyLine())->getTexture();
    for (const engine::TrianglesCommand* t : screen.drawn().triangles()) {
        const std::string path = t->texture != nullptr ? t->texture->path() : "";
        // The panel keeps its last match and the bed its first, so the comparison below means that
        // the bed starts only after all of the panel's images are drawn.
        if (path.find("window_bg_scale.png") != std::string::npos) {
            panel = i;
        } else if (path.find("window_list_bg.png") != std::string::npos && ground < 0) {
            ground = i;
        } else if (t->texture == lineTexture && lineTexture != nullptr) {
            line = i;
        }
        ++i;
    }
    // Checking the panel is enough: with it at 0 or more, the two comparisons that follow fail if
    // the bed or the line is still at -1.
    ASSERT_GE(panel, 0);
    EXPECT_GT(ground, panel);
    EXPECT_GT(line, ground);
}

TEST_F(PagedListWindowTest, AReloadStartsAgainFromTheFirstPage) {
    window->answer(true, 5);
    window->getLoadMore()->loadNew();
    // The old rows go as soon as the reload starts, before its page has answered.
    EXPECT_TRUE(window->getListView()->getItems().empty());
    // The first answer had moved the page on to 2, so asking for 1 again shows that the reload
    // resets the number.
    EXPECT_EQ(window->asked.back(), (std::pair<int32_t, int32_t>{1, 20}));
    window->answer(true, 3);
    EXPECT_EQ(window->getListView()->getItems().size(), 3u);
}

TEST_F(PagedListWindowTest, AFinishedPageAfterClosingChangesNothingAndEndsTheLoad) {
    // The controller and the window are held separately, so both can be examined once the
    // container has let the window go.
    engine::RefPtr<LoadMore> paging(window->getLoadMore());
    engine::RefPtr<ScriptedListWindow> hold(window);
    ASSERT_TRUE(screen.tap(screen.find("closeButton")));
    EXPECT_FALSE(scene->getContainerNode()->isShowing()) << "closed through the container";
    // The request made at creation is still open when the window closes. Its four rows are dropped
    // and the page stays at 1, yet the load must be ended, or the controller would count as
    // loading for good.
    window->answer(true, 4);
    EXPECT_TRUE(window->getListView()->getItems().empty());
    EXPECT_EQ(window->getPage(), 1);
    EXPECT_FALSE(paging->isLoadingNew());
}

} // namespace
