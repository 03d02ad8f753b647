// The paging controller on a real list view: the 20-unit rule, the overscroll gesture through the
// view's events 6 and 12, the flags that keep a second load out, and the counted `done`.
#include "kit/LoadMore.h"

#include "ScreenDriver.h"
#include "engine/ui/ListView.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

class LoadMoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = screen.runScene();
        list = engine::ListView::create();
        list->setAnchorPoint({0, 0});
        list->setContentSize({300, 300});
        list->setPosition(37, 200);
        list->setScrollBarEnabled(false);
        for (int i = 0; i < 8; ++i) {
            auto* row = engine::Node::create();
            row->setContentSize({300, 50});
            list->pushBackItem(row);
        }
        scene->addChild(list);
    }

    // The controller with loaders that count their calls and keep their `done` for later.
    engine::RefPtr<LoadMore> controller() {
        return engine::RefPtr<LoadMore>(LoadMore::create(
            [this](LoadMore::Done done) {
                ++newLoads;
                pendingNew = std::move(done);
            },
            [this](LoadMore::Done done) {
                ++moreLoads;
                pendingMore = std::move(done);
            }));
    }
    // The player pulls the list's end up by `distance` and lets go; the frames run until it rests.
    void overscroll(float distance = 200) {
        list->jumpToBottom();
        screen.step();
        screen.drag({187, 300}, {187, 300 + distance});
        for (int i = 0; i < 180 && list->isAutoScrolling(); ++i) {
            screen.step();
        }
        screen.step();
    }

    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
    engine::ListView* list = nullptr;
    int newLoads = 0;
    int moreLoads = 0;
    LoadMore::Done pendingNew;
    LoadMore::Done pendingMore;
};

TEST_F(LoadMoreTest, OnlyAPullOfMoreThanTwentyUnitsArms) {
    engine::RefPtr<LoadMore> paging = controller();
    paging->setScrollView(list);
    list->jumpToBottom();
    const float rest = list->getInnerContainerPosition().y;
    struct Case {
        float above;
        bool armed;
    };
    for (const Case& c : {Case{0, false}, Case{20, false}, Case{20.5f, true}, Case{90, true}}) {
        engine::RefPtr<LoadMore> fresh = controller();
        fresh->setScrollView(list);
        list->setInnerContainerPosition({0, rest + c.above}, true);
        fresh->startLoad();
        EXPECT_EQ(fresh->isArmed(), c.armed) << c.above;
    }
    EXPECT_EQ(rest, 0) << "the resting bottom position of the inner container";
}

TEST_F(LoadMoreTest, AnOverscrollLoadsTheNextPageWhenTheBounceEnds) {
    engine::RefPtr<LoadMore> paging = controller();
    paging->setScrollView(list);
    overscroll();
    EXPECT_EQ(moreLoads, 1);
    EXPECT_TRUE(paging->isLoadingMore());
    EXPECT_FALSE(paging->isArmed()) << "consumed";
    pendingMore();
    EXPECT_FALSE(paging->isLoadingMore());
    overscroll(10); // within the rule
    EXPECT_EQ(moreLoads, 1);
}

TEST_F(LoadMoreTest, ASecondOverscrollWhileAPageLoadsIsIgnoredNotRemembered) {
    engine::RefPtr<LoadMore> paging = controller();
    paging->setScrollView(list);
    overscroll();
    ASSERT_EQ(moreLoads, 1);
    overscroll();
    EXPECT_EQ(moreLoads, 1);
    EXPECT_FALSE(paging->isArmed());
    pendingMore();
    list->scrollToTop(0.2f); // the next automatic scroll: nothing was remembered
    screen.advance(0.5);
    EXPECT_EQ(moreLoads, 1);
}

TEST_F(LoadMoreTest, AnArmedControllerLoadsAtTheNextEndOfAnyAutomaticScroll) {
    engine::RefPtr<LoadMore> paging = controller();
    paging->setScrollView(list);
    list->setInnerContainerPosition({0, 40}, true);
    paging->startLoad();
    list->setInnerContainerPosition({0, 0});
    ASSERT_TRUE(paging->isArmed());
    list->scrollToTop(0.2f);
    screen.advance(0.5);
    EXPECT_EQ(moreLoads, 1);
}

TEST_F(LoadMoreTest, NothingLoadsWhileAReloadRuns) {
    engine::RefPtr<LoadMore> paging = controller();
    paging->setScrollView(list);
    paging->loadNew();
    ASSERT_EQ(newLoads, 1);
    EXPECT_TRUE(paging->isLoadingNew());
    overscroll();
    EXPECT_EQ(moreLoads, 0);
    paging->loadNew(); // the owner's own call is not guarded
    EXPECT_EQ(newLoads, 2);
    pendingNew();
    EXPECT_FALSE(paging->isLoadingNew());
    overscroll();
    EXPECT_EQ(moreLoads, 1);
}

TEST_F(LoadMoreTest, SynchronousAndEmptyLoadersLeaveTheFlagsClear) {
    int calls = 0;
    engine::RefPtr<LoadMore> sync(LoadMore::create(
        [&](LoadMore::Done done) {
            ++calls;
            done();
            done(); // a second call changes nothing
        },
        [&](LoadMore::Done done) {
            ++calls;
            done();
        }));
    sync->loadNew();
    sync->loadMore();
    sync->loadMore();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(sync->isLoadingNew() || sync->isLoadingMore());

    engine::RefPtr<LoadMore> empty(LoadMore::create({}, {}));
    empty->loadNew();
    empty->loadMore();
    EXPECT_FALSE(empty->isLoadingNew() || empty->isLoadingMore());
}

TEST_F(LoadMoreTest, ADoneHoldsItsControllerAliveAfterEveryOtherOwnerLetGo) {
    LoadMore::Done kept;
    LoadMore* paging = LoadMore::create({}, [&](LoadMore::Done done) { kept = std::move(done); });
    paging->retain();
    paging->loadMore();
    screen.step(); // the autorelease pool lets its reference go
    EXPECT_EQ(paging->referenceCount(), 2u) << "the owner's and the one in done";
    paging->release(); // the owner (its window) is gone
    kept();            // the page finishes late: the controller is still there
    kept = nullptr;    // and goes with its last done
}

} // namespace
