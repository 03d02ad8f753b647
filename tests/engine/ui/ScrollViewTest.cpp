/*
 * Drives list, scroll and page views as a running program would: touches go through the director's
 * dispatcher, and time passes only when a test steps frames of a sixtieth of a second. Listeners
 * record events, often with the container's position at that moment, because the content has
 * usually come back to rest by the time the checks run. Vertically the container's y runs from
 * view height minus content height, with the top in view, up to 0 at the bottom; horizontally x
 * runs from 0 at the left end down to view width minus content width. The director is shared, so
 * it is reset around each test.
 */
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageIndicator.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Base for the tests here: one running scene, simulated time and a one-finger drag.
class ScrollFixture : public ::testing::Test {
  protected:
    // The scene runs before any view is added, so views built by a test join a live stage. One
    // test also calls this itself to start each of its cases afresh.
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    // The pool is drained last, so that objects autoreleased up to and during the reset are
    // released here and not in the next test.
    void TearDown() override {
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
    // At 60 frames a second, 30 frames stand for half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::getInstance().step(1.0f / 60);
        }
    }
    // Drags from `from` by `by` in steps of `step` points, one frame per step, then lifts the finger.
    void drag(Vec2 from, Vec2 by, float step = 5) {
        auto& events = Director::getInstance().getEventDispatcher();
        events.touchBegan(1, from);
        // Rounded up so that no move is longer than `step`: 80 points at 5 gives 16 moves, and
        // (-80, 30), about 85.4 long, gives 18.
        int steps = static_cast<int>(std::ceil(by.length() / step));
        for (int i = 1; i <= steps; ++i) {
            // Each point is computed from the start, not added to the last one, so rounding does
            // not build up and the final move lands on the end of the drag.
            events.touchMoved(1, from + by * (static_cast<float>(i) / steps));
            // The frame between moves gives the drag its speed: 5 points a frame is 300 points a
            // second, 25 is 1500.
            frames(1);
        }
        events.touchEnded(1, from + by);
    }
    // Without a margin, n items are 60n high in a 300-high view: ten make 600, so the container
    // starts at -300. Lists are all placed at the origin, so a second one covers the first.
    ListView* makeList(int items) {
        ListView* list = ListView::create();
        list->setContentSize({200, 300});
        for (int i = 0; i < items; ++i) {
            Node* item = Node::create();
            item->setContentSize({200, 60});
            list->pushBackItem(item);
        }
        scene->addChild(list);
        return list;
    }

    // Set anew by each SetUp() and not to be used after TearDown().
    Scene* scene = nullptr;
};

TEST_F(ScrollFixture, ListStacksItemsFromTheTopAndShowsTheTopFirst) {
    ListView* list = makeList(10);
    // Set after the items were added, so the list has to lay them out again: ten heights of 60 and
    // nine gaps of 10 make 690.
    list->setItemsMargin(10);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 10 * 60 + 9 * 10));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 300 - 690);
    // Item positions are lower edges measured from the container's bottom, so the first item has
    // the highest y.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 690 - 60);
    EXPECT_FLOAT_EQ(list->getItem(9)->getPositionY(), 0);
    // A short list still fills the view, its items at the top.
    ListView* shortList = makeList(2);
    EXPECT_EQ(shortList->getInnerContainerSize(), Size(200, 300));
    // Two items take the top 120 of 300 points, so the second one's lower edge is at 180.
    EXPECT_FLOAT_EQ(shortList->getItem(1)->getPositionY(), 300 - 120);
}

TEST_F(ScrollFixture, PullingPastTheBottomBouncesWithTheContainerAboveTwentyThenEndsTheAutoScroll) {
    struct Case {
        float pull;   // finger travel upwards, starting at the bottom of the list
        bool above20; // container above 20 when the bottom bounce is reported
    };
    // The container's place at the report is not simply the finger's travel: a pull of 30 must be
    // reported at 20 or lower, a pull of 60 above it.
    const Case cases[] = {{60, true}, {100, true}, {30, false}, {15, false}};
    for (const auto& c : cases) {
        // Called by hand, besides the framework's own call, so that no case inherits the scroll
        // state of the one before. The matching TearDown() ends the loop body while `events`,
        // which the listener refers to, still exists.
        SetUp();
        ListView* list = makeList(10);
        // At the bottom the container is at y 0, so any upward pull goes past the end at once.
        list->jumpToBottom();
        std::vector<std::pair<ScrollEvent, float>> events;
        list->addEventListener([&](ScrollView* v, ScrollEvent e) {
            // The position is read inside the listener, since after the bounce it is 0 again.
            events.push_back({e, v->getInnerContainerPosition().y});
        });
        drag({100, 100}, {0, c.pull});
        frames(30);
        auto bounce = std::find_if(events.begin(), events.end(),
                                   [](auto& e) { return e.first == ScrollEvent::BouncedBottom; });
        ASSERT_NE(bounce, events.end()) << "pull " << c.pull;
        EXPECT_EQ(bounce->second > 20, c.above20) << "pull " << c.pull << " container " << bounce->second;
        // The search starts at the bounce, so an end reported earlier does not count.
        auto ended = std::find_if(bounce, events.end(),
                                  [](auto& e) { return e.first == ScrollEvent::AutoScrollEnded; });
        ASSERT_NE(ended, events.end()) << "no automatic-scroll end after the bounce, pull " << c.pull;
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0) << "back at rest";
        // Pins the numeric values, so reordering or inserting events in the enum fails here.
        EXPECT_EQ(static_cast<int>(ScrollEvent::BouncedBottom), 6);
        EXPECT_EQ(static_cast<int>(ScrollEvent::AutoScrollEnded), 12);
        TearDown();
    }
}

TEST_F(ScrollFixture, DraggingFromAnItemScrollsWithoutTappingItButATapStillTaps) {
    ListView* list = ListView::create();
    list->setContentSize({200, 300});
    int taps = 0;
    for (int i = 0; i < 10; ++i) {
        Button* item = Button::create();
        // These buttons have no image, so their size must be the one given, not one taken from an
        // image.
        item->setContentAdaptation(false);
        item->setContentSize({200, 60});
        item->setAnchorPoint({0, 0});
        item->addClickEventListener([&](Widget*) { ++taps; });
        list->pushBackItem(item);
    }
    scene->addChild(list);
    float before = list->getInnerContainerPosition().y;
    // The finger goes down on one button and travels 80 points, so the list must take the touch
    // over before the button counts it as a click.
    drag({100, 150}, {0, 80});
    EXPECT_EQ(taps, 0);
    // Less than the full 80 is asked for, which leaves room for travel used up before the drag is
    // recognised.
    EXPECT_GT(list->getInnerContainerPosition().y, before + 50);
    // Two seconds for any remaining motion to die out, so that the next touch meets a list at
    // rest.
    frames(120);
    auto& events = Director::getInstance().getEventDispatcher();
    events.touchBegan(2, {100, 150});
    events.touchEnded(2, {100, 150});
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollFixture, AFlickKeepsScrollingAndStopsInsideTheRange) {
    ListView* list = makeList(30);
    float start = list->getInnerContainerPosition().y;
    // Four moves only, released while still moving fast. The content is 1800 high, so the range is
    // [-1500, 0] and the drag alone cannot reach its end.
    drag({100, 50}, {0, 100}, 25); // fast: 25 points a frame
    float released = list->getInnerContainerPosition().y;
    frames(180);
    float settled = list->getInnerContainerPosition().y;
    EXPECT_GT(settled, released + 20) << "inertia carried the content on";
    EXPECT_LE(settled, 0);
    EXPECT_GE(settled, start);
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ScrollFixture, ScrollToPercentAndEdgesAnimateThenReport) {
    ListView* list = makeList(10); // 600 high in a 300 view: range [-300, 0]
    int ended = 0;
    // The comparison adds 1 for an end event and 0 for anything else.
    list->addEventListener([&](ScrollView*, ScrollEvent e) { ended += e == ScrollEvent::AutoScrollEnded; });
    list->scrollToPercentVertical(50, 0.5f);
    // A quarter of a second into a half-second scroll, so it must still be running; 20 more frames
    // carry it past the end.
    frames(15);
    EXPECT_TRUE(list->isAutoScrolling());
    frames(20);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -150);
    EXPECT_EQ(ended, 1);
    // A duration of 0 takes effect within the call, so no frame is stepped before the check.
    list->scrollToBottom(0);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    list->setInnerContainerPosition({0, 500});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0) << "clamped to rest";
}

TEST_F(ScrollFixture, LazyRowsBuildOnlyWhatIsNearTheViewAndPlaceItLikeItems) {
    ListView* list = ListView::create();
    list->setContentSize({200, 300});
    list->setItemsMargin(10);
    scene->addChild(list);
    // Row indices in the order they were built. A row built twice appears twice, so the limit
    // further down also bounds rebuilding.
    std::vector<std::size_t> made;
    // The height given here sizes the container before the rows exist, so the rows that are built
    // must really be 60 high.
    list->setLazyRows(10000, 60, [&](std::size_t i) {
        made.push_back(i);
        Node* row = Node::create();
        row->setContentSize({200, 60});
        // The tag carries the row's index, because getItem(0) is the first row currently built,
        // not always row 0.
        row->setTag(static_cast<int>(i));
        return row;
    });
    // Each row takes 70 with its margin, less the one margin missing after the last: 699990.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 10000 * 70 - 10));
    // The top in view, and a view's length beyond it (600 points): rows 0 to 8, 70 apart.
    ASSERT_EQ(list->getItems().size(), 9u);
    EXPECT_EQ(list->getItem(0)->getTag(), 0);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 10000 * 70 - 10 - 60) << "where an item 0 would be";
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 10000 * 70 - 10 - 130);
    // Half way down: the rows there are built, the first ones are gone.
    list->scrollToPercentVertical(50, 0);
    ASSERT_FALSE(list->getItems().empty());
    // The view with its own length kept on both sides would be 900 points, about 14 rows of 70.
    EXPECT_LE(list->getItems().size(), 16u);
    const int firstShown = list->getItem(0)->getTag();
    // Half of the 699690-point range is 349845, and at 70 a row the view starts in row 4997. Rows
    // built a little above it make the first one somewhat lower.
    EXPECT_GT(firstShown, 4900);
    EXPECT_LT(firstShown, 5000);
    // Rows that leave the view must leave the container too, not just the item list.
    EXPECT_EQ(list->getInnerContainer()->getChildren().size(), list->getItems().size());
    EXPECT_LE(made.size(), 30u) << "never every row";
    list->jumpToBottom();
    EXPECT_EQ(list->getItems().back()->getTag(), 9999);
    EXPECT_FLOAT_EQ(list->getItems().back()->getPositionY(), 0);
    list->removeAllItems();
    // Clearing the items also ends the lazy source; otherwise the next layout could build rows
    // again.
    EXPECT_EQ(list->getLazyRowCount(), 0u);
    EXPECT_TRUE(list->getInnerContainer()->getChildren().empty());
}

TEST_F(ScrollFixture, RemovedItemsCloseUpFromTheTop) {
    ListView* list = makeList(10); // 600 high in a 300 view, the top in view
    // Remembered before the removal, which shifts every later index down by one.
    Node* second = list->getItem(1);
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 9u);
    EXPECT_EQ(list->getItem(0), second);
    EXPECT_EQ(second->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 540));
    EXPECT_FLOAT_EQ(second->getPositionY(), 540 - 60);
    // Keeping the old -300 would no longer show the top: with 540 points of content the top is at
    // -240.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 300 - 540) << "the top stays in view";
    Node* last = list->getItem(8);
    list->removeLastItem();
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 480));
    list->removeItem(99); // no such item: nothing changes
    EXPECT_EQ(list->getItems().size(), 8u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_TRUE(list->getInnerContainer()->getChildren().empty());
    // An empty list falls back to the size of its view, which leaves nothing to scroll and puts
    // the container at 0.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollFixture, TouchBounceAndScrollBarSwitches) {
    // Looks among the view's own children, not in the inner container, since the bar does not
    // scroll with the content. Gives null if there is none.
    auto scrollBarOf = [](ScrollView* view) -> ScrollBar* {
        for (Node* child : view->getChildren()) {
            if (auto* bar = dynamic_cast<ScrollBar*>(child)) {
                return bar;
            }
        }
        return nullptr;
    };
    ListView* list = makeList(10);
    ScrollBar* bar = scrollBarOf(list);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible()) << "the content is longer than the view";
    list->setScrollBarEnabled(false);
    EXPECT_FALSE(bar->isVisible());
    list->setScrollBarEnabled(true);
    EXPECT_TRUE(bar->isVisible());
    ListView* shortList = makeList(2);
    ScrollBar* shortBar = scrollBarOf(shortList);
    ASSERT_NE(shortBar, nullptr);
    EXPECT_FALSE(shortBar->isVisible()) << "nothing to scroll";
    shortList->removeFromParent(); // it lay over the long list

    std::vector<ScrollEvent> events;
    list->addEventListener([&](ScrollView*, ScrollEvent e) { events.push_back(e); });
    const float top = list->getInnerContainerPosition().y;
    // The same kind of drag is tried with touch off and later on, so the first result cannot be
    // blamed on the gesture.
    list->setTouchEnabled(false);
    drag({100, 100}, {0, 80});
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "a list that takes no touches stays";
    EXPECT_TRUE(events.empty());

    list->setTouchEnabled(true);
    drag({100, 200}, {0, 80});
    EXPECT_GT(list->getInnerContainerPosition().y, top + 50) << "touches reach the list again";
    list->setBounceEnabled(false);
    list->jumpToBottom();
    // Drops what the drag and the jump reported, so the count below covers only the pull without
    // bounce.
    events.clear();
    drag({100, 100}, {0, 80});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0) << "no bounce: the content stops at its end";
    frames(30);
    EXPECT_EQ(std::count(events.begin(), events.end(), ScrollEvent::BouncedBottom), 0);
}

TEST_F(ScrollFixture, ARowScrollsSidewaysAndBouncesAtItsRightEnd) {
    ListView* row = ListView::create();
    // Set before the items are added, so they line up along x from the start.
    row->setDirection(ScrollView::Direction::Horizontal);
    row->setContentSize({300, 100});
    for (int i = 0; i < 10; ++i) {
        Node* item = Node::create();
        item->setContentSize({60, 100});
        row->pushBackItem(item);
    }
    scene->addChild(row);
    EXPECT_EQ(row->getInnerContainerSize(), Size(600, 100));
    EXPECT_FLOAT_EQ(row->getItem(0)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(row->getItem(9)->getPositionX(), 540);
    EXPECT_FLOAT_EQ(row->getInnerContainerPosition().x, 0) << "the left end shows first";

    row->scrollToRight(0);
    // The right end is view width minus content width, 300 - 600.
    EXPECT_FLOAT_EQ(row->getInnerContainerPosition().x, -300);
    std::vector<std::pair<ScrollEvent, float>> events;
    row->addEventListener([&](ScrollView* v, ScrollEvent e) {
        events.push_back({e, v->getInnerContainerPosition().x});
    });
    // Already at the right end, so the leftward drag pulls the content past it.
    drag({200, 50}, {-80, 30}); // sideways only: the upward part is ignored
    auto bounce = std::find_if(events.begin(), events.end(),
                               [](auto& e) { return e.first == ScrollEvent::BouncedRight; });
    ASSERT_NE(bounce, events.end());
    // The event has to come before the content springs back; by the end of the half second it is
    // at -300 again.
    EXPECT_LT(bounce->second, -300) << "reported while still past the end";
    EXPECT_FLOAT_EQ(row->getInnerContainerPosition().y, 0);
    frames(30);
    EXPECT_NE(
        std::find_if(bounce, events.end(), [](auto& e) { return e.first == ScrollEvent::AutoScrollEnded; }),
        events.end());
    EXPECT_FLOAT_EQ(row->getInnerContainerPosition().x, -300);
    EXPECT_EQ(static_cast<int>(ScrollEvent::BouncedRight), 10);
}

// Adds pages to the same scene, timing and drag helpers.
class PageFixture : public ScrollFixture {
  protected:
    // The pages are given no size of their own. The view is 300 wide, so page i is at rest with
    // the container at x = -300 × i.
    PageView* makePages(int n) {
        PageView* pages = PageView::create();
        pages->setContentSize({300, 400});
        for (int i = 0; i < n; ++i) {
            pages->addPage(Widget::create());
        }
        scene->addChild(pages);
        return pages;
    }
};

TEST_F(PageFixture, ALongSwipeTurnsThePageAndAShortOneSnapsBack) {
    PageView* pages = makePages(2);
    std::vector<std::size_t> turns;
    // Records turns only: the short swipe that snaps back must add nothing, so after the second
    // swipe the list holds just page 1.
    pages->setPageTurnCallback([&](PageView*, std::size_t page) { turns.push_back(page); });
    // At 2 points a frame this is 120 points a second over 40 of 300 points, too little in both
    // speed and distance to turn the page.
    drag({250, 200}, {-40, 0}, 2); // slow and short
    frames(40);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
    drag({250, 200}, {-150, 0}, 2); // half a page
    frames(40);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -300);
    EXPECT_EQ(turns, (std::vector<std::size_t>{1}));
    // There is no page 2, so the index stays at 1 and the container returns to -300.
    drag({250, 200}, {-200, 0}, 2); // past the last page: bounces back to it
    frames(40);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -300);
}

TEST_F(PageFixture, IndicatorFollowsThePageWithItsColours) {
    PageView* pages = makePages(2);
    pages->setIndicatorPosition({150, 30});
    pages->setIndicatorIndexNodesScale(0.5f);
    pages->setIndicatorIndexNodesColor({65, 148, 128});
    pages->setIndicatorSelectedIndexColor({255, 255, 255});
    pages->setIndicatorSpaceBetweenIndexNodes(5);
    PageIndicator* dots = pages->getIndicator();
    ASSERT_EQ(dots->getPageCount(), 2u);
    EXPECT_EQ(dots->getDots()[0]->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(dots->getDots()[1]->getColor(), (Color3B{65, 148, 128}));
    // At scale 0.5 each dot is 10 wide, so two dots and one gap of 5 make 25.
    EXPECT_FLOAT_EQ(dots->getContentSize().width, 10 + 5 + 10);
    // The page changes through an animated scroll, so the colours are checked only after half a
    // second of frames.
    pages->scrollToPage(1);
    frames(30);
    EXPECT_EQ(dots->getDots()[1]->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(dots->getDots()[0]->getColor(), (Color3B{65, 148, 128}));
}

} // namespace
