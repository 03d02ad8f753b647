// Widgets: taps, touch phases, swallowing, propagation to containers, clipping.
#include "engine/ui/Widget.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"

#include <vector>

using namespace engine;
using ui_test::UiTest;
using Type = Widget::TouchEventType;

namespace {

// A 100 × 50 blank button at (100, 100) with its lower-left corner there.
Button* blankButton(Node* parent, Vec2 at = {100, 100}, Size size = {100, 50}) {
    Button* b = Button::create();
    b->setContentAdaptation(false);
    b->setContentSize(size);
    b->setPosition(at);
    parent->addChild(b);
    return b;
}

// Records each touch passed up from a widget inside it. The override does not call the Widget
// version, and senders holds plain pointers that are good only while those widgets live.
class Container : public Widget {
  public:
    static Container* create() { return createObject<Container>(); }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override {
        seen.push_back(type);
        senders.push_back(sender);
        lastLocation = touch.getLocation();
    }
    std::vector<TouchEventType> seen;
    std::vector<Widget*> senders;
    Vec2 lastLocation;
};

} // namespace

TEST_F(UiTest, ATapIsATouchThatEndsInsideTheWidget) {
    struct Case {
        const char* what;
        Vec2 begin, move, end;
        bool clicks;
        Type last;
    };
    // The button covers x 100 to 200 and y 100 to 150. Only the end point decides between a click
    // and Canceled: (300, 300) is outside, while (110, 140) is inside again after leaving. The
    // last case starts and ends on opposite corners, so both the lower and upper bounds count as
    // inside.
    const Case cases[] = {
        {"stays inside", {150, 120}, {160, 125}, {160, 125}, true, Type::Ended},
        {"leaves and ends outside", {150, 120}, {300, 300}, {300, 300}, false, Type::Canceled},
        {"leaves and comes back", {150, 120}, {300, 300}, {110, 140}, true, Type::Ended},
        {"edge of the rectangle", {100, 100}, {200, 150}, {200, 150}, true, Type::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = blankButton(scene_);
        int clicks = 0;
        std::vector<Type> types;
        b->addClickEventListener([&](Widget* sender) {
            EXPECT_EQ(sender, b);
            ++clicks;
        });
        b->addTouchEventListener([&](Widget*, Type t) { types.push_back(t); });
        events().touchBegan(1, c.begin);
        EXPECT_TRUE(b->isHighlighted());
        events().touchMoved(1, c.move);
        EXPECT_EQ(b->getTouchMovePosition(), c.move);
        events().touchEnded(1, c.end);
        EXPECT_FALSE(b->isHighlighted());
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(types, (std::vector<Type>{Type::Began, Type::Moved, c.last}));
        EXPECT_EQ(b->getTouchBeganPosition(), c.begin);
        EXPECT_EQ(b->getTouchEndPosition(), c.end);
        // The listeners capture this pass's locals by reference, so the button has to leave the
        // scene before they go out of scope. It would also overlap the next case's button.
        b->removeFromParent();
    }
}

TEST_F(UiTest, TouchesThatBeginOutsideOrOnAnInactiveWidgetAreNotTaken) {
    Button* b = blankButton(scene_);
    int events_ = 0;
    b->addTouchEventListener([&](Widget*, Type) { ++events_; });
    tap({50, 50}); // outside
    b->setTouchEnabled(false);
    tap({150, 120});
    b->setTouchEnabled(true);
    b->setEnabled(false);
    tap({150, 120});
    b->setEnabled(true);
    b->setVisible(false);
    tap({150, 120});
    b->setVisible(true);
    // A zero scale has no inverse, so a point cannot be mapped back into the widget's own space.
    // One tap lands where the button normally is and the other well away from it, and neither may
    // count as a hit.
    b->setScale(0); // popping in: covers nothing yet
    tap({150, 120});
    tap({10, 10});
    EXPECT_EQ(events_, 0);
    b->setScale(1);
    // A cancelled touch reports Canceled, never a click.
    int clicks = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    events().touchBegan(2, {150, 120});
    events().touchCancelled(2, {150, 120});
    // The two events are Began and Canceled, as every earlier tap left the count at zero.
    EXPECT_EQ(events_, 2);
    EXPECT_EQ(clicks, 0);
    // Off stage: nothing.
    b->removeFromParent(false);
    tap({150, 120});
    EXPECT_EQ(events_, 2);
}

TEST_F(UiTest, AMaskLikeBlankControlSwallowsTouchesForWhatLiesBelow) {
    Button* below = blankButton(scene_);
    int belowClicks = 0;
    below->addClickEventListener([&](Widget*) { ++belowClicks; });
    // Full-screen catcher with a handler that does nothing, drawn above.
    Button* mask = blankButton(scene_, {0, 0}, {375, 812});
    // The handler is empty, so it is the widget itself that keeps the touch from going further.
    // The mask covers (150, 120) and was added after the button below, which puts it first in line
    // for the touch.
    mask->addTouchEventListener([](Widget*, Type) {});
    tap({150, 120});
    EXPECT_EQ(belowClicks, 0);
    // Controls added above the catcher still work.
    Button* onMask = blankButton(scene_, {100, 300});
    int onMaskClicks = 0;
    onMask->addClickEventListener([&](Widget*) { ++onMaskClicks; });
    tap({150, 320});
    EXPECT_EQ(onMaskClicks, 1);
    // Without swallowing (or once the mask is gone) the touch reaches the control below.
    mask->setSwallowTouches(false);
    tap({150, 120});
    EXPECT_EQ(belowClicks, 1);
    mask->setSwallowTouches(true);
    mask->removeFromParent();
    tap({150, 120});
    EXPECT_EQ(belowClicks, 2);
}

TEST_F(UiTest, AWidgetFollowsOneTouchAtATime) {
    Button* below = blankButton(scene_);
    Button* b = blankButton(scene_);
    int clicks = 0, belowBegan = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    // Both buttons cover the same rectangle and b was added later, so this one sees a touch only
    // when b does not take it.
    below->addTouchEventListener([&](Widget*, Type t) { belowBegan += t == Type::Began ? 1 : 0; });
    events().touchBegan(1, {150, 120});
    events().touchBegan(2, {160, 120}); // a second finger is not taken by the busy button
    events().touchEnded(2, {160, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowBegan, 1);
    EXPECT_TRUE(b->isHighlighted());
    events().touchEnded(1, {150, 120});
    EXPECT_EQ(clicks, 1);
    // Once touch 1 has ended the button is free again and accepts a touch with a new id.
    tap({150, 120}, 3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, AWidgetRemovedByItsOwnClickIsSafe) {
    Button* b = blankButton(scene_);
    int clicks = 0;
    b->addClickEventListener([&](Widget* w) {
        ++clicks;
        w->removeFromParent();
        // Draining here drops the pool's references while the button's own callback is still
        // running, so the widget must survive until the dispatch is over. The counter is raised
        // first and the lambda touches nothing after the drain.
        AutoreleasePool::current().drain();
    });
    tap({150, 120});
    tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scene_->getChildren().empty());
}

TEST_F(UiTest, ContainersSeeTheTouchesOfWidgetsInsideThem) {
    Container* list = Container::create();
    list->setContentSize({375, 400});
    // The container takes no touches itself, yet it must still be told about those of the widgets
    // inside it.
    list->setTouchEnabled(false);
    scene_->addChild(list);
    Node* inner = Node::create(); // widgets may sit in plain nodes inside the container
    list->addChild(inner);
    Button* item = blankButton(inner, {0, 0});
    events().touchBegan(1, {10, 10});
    events().touchMoved(1, {10, 60});
    events().touchEnded(1, {10, 60});
    // The item is 50 high and the touch ends at y 60, outside it. The container is still told
    // Ended, whereas a button's own listener gets Canceled for such a touch.
    EXPECT_EQ(list->seen, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
    EXPECT_EQ(list->senders.front(), item);
    EXPECT_EQ(list->lastLocation, Vec2(10, 60));
    item->setPropagateTouchEvents(false);
    tap({10, 10});
    EXPECT_EQ(list->seen.size(), 3u);
}

TEST_F(UiTest, AContainerThatTakesOverATouchReleasesThePressedWidget) {
    // A container that scrolls once a touch has moved more than 10 points.
    class Scroller : public Container {
      public:
        static Scroller* create() { return createObject<Scroller>(); }
        void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override {
            // Recording comes first, so the move that triggers the takeover still appears in seen.
            Container::interceptTouchEvent(type, sender, touch);
            if (type == TouchEventType::Moved &&
                touch.getLocation().distance(touch.getStartLocation()) > 10) {
                sender->cancelTouch();
            }
        }
    };
    Scroller* list = Scroller::create();
    list->setTouchEnabled(false);
    scene_->addChild(list);
    Button* item = blankButton(list, {0, 0});
    std::vector<Type> types;
    item->addTouchEventListener([&](Widget*, Type t) { types.push_back(t); });
    events().touchBegan(1, {10, 10});
    // This move is 20 points from the start, over the limit of 10, so the item is cancelled. The
    // next one is only 2 points from the start and triggers nothing, which shows that the release
    // lasts without being repeated.
    events().touchMoved(1, {10, 30});
    EXPECT_FALSE(item->isHighlighted());
    events().touchMoved(1, {10, 12});
    EXPECT_FALSE(item->isHighlighted()); // stays released for the rest of the touch
    events().touchEnded(1, {10, 12});    // ends inside, yet no click
    // The item reports no Moved at all, because the container cancels it before the first move
    // reaches its listener. The container itself goes on seeing the touch through to Ended.
    EXPECT_EQ(types, (std::vector<Type>{Type::Began, Type::Canceled}));
    EXPECT_EQ(list->seen, (std::vector<Type>{Type::Began, Type::Moved, Type::Moved, Type::Ended}));
    // The next touch is a normal tap again.
    tap({10, 10});
    EXPECT_EQ(types.back(), Type::Ended);
}

TEST_F(UiTest, ClippingWidgetsClipDrawingAndTouches) {
    Widget* clip = Widget::create();
    clip->setContentSize({100, 100});
    clip->setPosition(50, 50);
    clip->setClippingEnabled(true);
    clip->setTouchEnabled(false);
    scene_->addChild(clip);
    // In the scene the button spans y 130 to 180 and the clip y 50 to 150, so only the strip from
    // 130 to 150 can be touched. The tap at y 160 misses that strip and the one at 140 hits it.
    Button* b = blankButton(clip, {0, 80}, {100, 50}); // sticks out above the clip
    int clicks = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    tap({100, 160}); // inside the button, outside the clip
    EXPECT_EQ(clicks, 0);
    tap({100, 140});
    EXPECT_EQ(clicks, 1);
    const auto& cmds = draw().commands();
    // A blank button adds no draw command, which leaves just the begin and end of the clip.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(std::get<ClipBeginCommand>(cmds[0]).worldRect, Rect(50, 50, 100, 100));
    EXPECT_TRUE(std::holds_alternative<ClipEndCommand>(cmds[1]));
}
