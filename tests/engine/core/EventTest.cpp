/*
 * Sends touches and custom events through dispatchers and checks which listeners hear them and in
 * what order. A listener whose onBegan returns true has claimed the touch and gets its later moves
 * and its end or cancellation; a swallowing one also keeps the touch from those behind it. Most
 * tests build their controls with makeControl(), which registers with the director's dispatcher,
 * and compare the names collected in a log. The callbacks hold that log by reference, so no touch
 * may be delivered to them once the test's log is gone.
 */
#include "CoreFixture.h"
#include "engine/core/EventDispatcher.h"

#include <string>
#include <vector>

using namespace engine;
using coretest::CoreTest;

namespace {

// A control of a given rectangle that claims touches inside it and logs what it receives.
struct Control {
    Node* node = nullptr;
    TouchListener* listener = nullptr;
};

Control makeControl(Node* parent, Rect area, const std::string& name, std::vector<std::string>& log,
                    bool swallow, int z = 0) {
    Control c;
    c.node = Node::create();
    c.node->setPosition(area.origin);
    c.node->setContentSize(area.size);
    parent->addChild(c.node, z);
    c.listener = TouchListener::create();
    c.listener->setSwallowsTouches(swallow);
    Node* node = c.node;
    // The node pointer and the name are copied because c and the parameters end with this
    // function. The log is held by reference and must outlive the listener's calls.
    c.listener->onBegan = [node, name, &log](Touch& t) {
        Vec2 local = node->convertToNodeSpace(t.getLocation());
        bool inside =
            Rect(0, 0, node->getContentSize().width, node->getContentSize().height).containsPoint(local);
        // A miss is logged too, so a test can tell a listener that was asked and declined from one
        // that was never reached.
        log.push_back(name + (inside ? ":began" : ":miss"));
        return inside;
    };
    c.listener->onMoved = [name, &log](Touch&) { log.push_back(name + ":moved"); };
    c.listener->onEnded = [name, &log](Touch&) { log.push_back(name + ":ended"); };
    c.listener->onCancelled = [name, &log](Touch&) { log.push_back(name + ":cancelled"); };
    Director::getInstance().getEventDispatcher().addNodeListener(c.listener, c.node);
    return c;
}

} // namespace

TEST_F(CoreTest, TouchesGoFrontFirstAndAFullScreenBlankControlSwallowsThemAll) {
    EventDispatcher& events = director().getEventDispatcher();
    std::vector<std::string> log;
    makeControl(scene, {0, 0, 100, 100}, "back", log, false, 0);
    makeControl(scene, {0, 0, 100, 100}, "front", log, false, 1);
    events.touchBegan(1, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began"}));
    log.clear();
    events.touchMoved(1, {60, 60});
    events.touchEnded(1, {60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"front:moved", "back:moved", "front:ended", "back:ended"}));

    // A modal mask on top: a blank control covering the screen that claims and swallows every touch.
    log.clear();
    Node* mask = Node::create();
    scene->addChild(mask, 100);
    makeControl(mask, {0, 0, 375, 812}, "mask", log, true);
    // The three points are inside the 100 by 100 controls, outside them but on the screen, and
    // exactly on the corner. The mask takes them all, and neither "front" nor "back" may show up
    // in the log.
    for (Vec2 p : {Vec2{50, 50}, Vec2{300, 700}, Vec2{0, 0}}) {
        events.touchBegan(2, p);
        events.touchEnded(2, p);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"mask:began", "mask:ended", "mask:began", "mask:ended",
                                             "mask:began", "mask:ended"}));

    // Hidden, it no longer catches anything; removed with cleanup, its listener goes with it.
    log.clear();
    mask->setVisible(false);
    events.touchBegan(3, {50, 50});
    events.touchCancelled(3, {50, 50});
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:began", "back:began", "front:cancelled", "back:cancelled"}));
    std::size_t before = events.listenerCount();
    // The listener sits on the mask's child, not on the mask, so the count falling by one shows
    // that cleanup goes down the tree.
    mask->removeFromParent();
    EXPECT_EQ(events.listenerCount(), before - 1);
}

TEST_F(CoreTest, DrawingOrderDecidesWhichTouchIsInFront) {
    EventDispatcher& events = director().getEventDispatcher();
    std::vector<std::string> log;
    // Same z: the later sibling is drawn later, so it is in front. A child at negative z is drawn before
    // its parent; global z beats the tree.
    Node* group = Node::create();
    scene->addChild(group);
    makeControl(group, {0, 0, 10, 10}, "under", log, false, -1);
    Control parentCtl{group, TouchListener::create()};
    parentCtl.listener->onBegan = [&](Touch&) {
        log.push_back("group:began");
        return false;
    };
    events.addNodeListener(parentCtl.listener, group);
    makeControl(group, {0, 0, 10, 10}, "first", log, false);
    makeControl(group, {0, 0, 10, 10}, "second", log, false);
    // Local z -50 puts it behind its siblings in the tree. Global z 1, set on the next line, must
    // outweigh that and bring it to the front.
    Control top = makeControl(scene, {0, 0, 10, 10}, "globalTop", log, false, -50);
    top.node->setGlobalZOrder(1);
    events.touchBegan(1, {5, 5});
    // This is the drawing order read backwards: "under" at -1, the group itself, "first",
    // "second", then "globalTop". No listener swallows, so the touch passes through all five.
    EXPECT_EQ(log, (std::vector<std::string>{"globalTop:began", "second:began", "first:began", "group:began",
                                             "under:began"}));
    events.cancelAllTouches(); // before the log goes
}

TEST_F(CoreTest, OnlyClaimingListenersFollowATouch) {
    EventDispatcher& events = director().getEventDispatcher();
    std::vector<std::string> log;
    makeControl(scene, {0, 0, 10, 10}, "small", log, true, 1);
    makeControl(scene, {0, 0, 100, 100}, "big", log, true, 0);
    events.touchBegan(1, {50, 50}); // outside the small one: it does not claim, nothing is swallowed
    events.touchMoved(1, {5, 5});   // moving into the small one does not make it claim
    events.touchEnded(1, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"small:miss", "big:began", "big:moved", "big:ended"}));
    log.clear();
    events.touchMoved(9, {1, 1}); // unknown ids are ignored
    events.touchEnded(9, {1, 1});
    EXPECT_TRUE(log.empty());
}

TEST_F(CoreTest, TouchCarriesItsStartPreviousAndCurrentLocation) {
    EventDispatcher& events = director().getEventDispatcher();
    auto* l = TouchListener::create();
    Touch seen;
    l->onBegan = [](Touch&) { return true; };
    // Copies the touch on each move, so that after the second move its three locations can be
    // checked outside the callback.
    l->onMoved = [&](Touch& t) { seen = t; };
    events.addFixedListener(l, 1);
    events.touchBegan(4, {1, 2});
    events.touchMoved(4, {3, 5});
    events.touchMoved(4, {6, 9});
    EXPECT_EQ(seen.getId(), 4);
    EXPECT_EQ(seen.getStartLocation(), Vec2(1, 2));
    // The previous location is that of the move before, not the start: after (1, 2), (3, 5) and
    // (6, 9) it is (3, 5).
    EXPECT_EQ(seen.getPreviousLocation(), Vec2(3, 5));
    EXPECT_EQ(seen.getLocation(), Vec2(6, 9));
    EXPECT_EQ(events.activeTouchCount(), 1u);
    // A new touch with the same id cancels the one that is still down.
    bool cancelled = false;
    l->onCancelled = [&](Touch&) { cancelled = true; };
    events.touchBegan(4, {0, 0});
    EXPECT_TRUE(cancelled);
    // The second touch with id 4 is still down, and the callbacks refer to locals of this test.
    events.cancelAllTouches();
}

TEST_F(CoreTest, FixedPrioritiesSurroundTheNodeListeners) {
    EventDispatcher& events = director().getEventDispatcher();
    std::vector<std::string> log;
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = TouchListener::create();
        l->onBegan = [&log, name](Touch&) {
            log.push_back(name);
            return false;
        };
        events.addFixedListener(l, priority);
    };
    // Added out of order on purpose of the check: the result must follow the priorities, with p1a
    // and p1b, equal at 1, kept in the order they were added.
    fixed("p5", 5);
    fixed("p-1", -1);
    fixed("p1a", 1);
    fixed("p1b", 1);
    makeControl(scene, {0, 0, 10, 10}, "node", log, false);
    // The point lies outside the node, which still gets asked and logs a miss. Its entry shows
    // where node listeners stand: after the negative priorities and before the positive ones.
    events.touchBegan(1, {500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"p-1", "node:miss", "p1a", "p1b", "p5"}));
}

TEST_F(CoreTest, NodeListenersPauseOffStageAndAreRemovedOnCleanup) {
    EventDispatcher& events = director().getEventDispatcher();
    std::vector<std::string> log;
    Control c = makeControl(scene, {0, 0, 10, 10}, "c", log, true);
    RefPtr<Node> keep(c.node);
    // Without cleanup the listener stays registered but is paused: the touch finds nobody, yet
    // adding the node again brings the listener back with no new registration.
    c.node->removeFromParent(false);
    events.touchBegan(1, {5, 5});
    events.dispatchCustom("x");
    EXPECT_TRUE(log.empty());
    scene->addChild(keep.get());
    events.touchBegan(2, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"c:began"}));
    events.touchEnded(2, {5, 5});
    // Takes off the "c:ended" entry, so one entry is left and the last check can see whether
    // anything was added after cleanup.
    log.pop_back();
    keep->removeFromParent(true);
    EXPECT_EQ(events.listenerCount(), 0u);
    scene->addChild(keep.get());
    events.touchBegan(3, {5, 5});
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoreTest, CustomEventThroughADispatcherOfItsOwnReachesListenersInTwoScenes) {
    // A currency indicator's channel: a dispatcher of its own, fixed priority 1, delivered whatever
    // scene the indicator sits in, running or not, visible or not.
    EventDispatcher channel;
    RefPtr<Scene> other = Scene::create(); // not running
    std::vector<std::string> log;
    struct Indicator {
        RefPtr<Node> node;
        CustomListener* listener;
    };
    auto make = [&](Node* parent, const std::string& name) {
        Node* n = Node::create();
        parent->addChild(n);
        n->setVisible(false);
        CustomListener* l =
            channel.addCustomListener("CoinIndicatorWorkDispatcherEvent", [&log, name](CustomEvent& e) {
                // User data travels as an untyped pointer, so sender and listener have to agree on
                // the type; here both use int. The value is read during the dispatch, while
                // balance is alive.
                log.push_back(name + ":" + std::to_string(*static_cast<int*>(e.getUserData())));
            });
        return Indicator{n, l};
    };
    Indicator inRunning = make(scene, "running");
    Indicator inOther = make(other.get(), "other");
    int balance = 42;
    channel.dispatchCustom("CoinIndicatorWorkDispatcherEvent", &balance);
    EXPECT_EQ(log, (std::vector<std::string>{"running:42", "other:42"}));

    // The default dispatcher does not carry it; other names do not reach these listeners.
    log.clear();
    director().getEventDispatcher().dispatchCustom("CoinIndicatorWorkDispatcherEvent", &balance);
    channel.dispatchCustom("DiamondIndicatorWorkDispatcherEvent", &balance);
    EXPECT_TRUE(log.empty());

    // An indicator that goes away removes its listener; the rest still hear.
    channel.removeListener(inOther.listener);
    balance = 7;
    channel.dispatchCustom("CoinIndicatorWorkDispatcherEvent", &balance);
    EXPECT_EQ(log, (std::vector<std::string>{"running:7"}));
    channel.setEnabled(false);
    channel.dispatchCustom("CoinIndicatorWorkDispatcherEvent", &balance);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoreTest, ListenersRemovedOrAddedDuringADispatch) {
    EventDispatcher& events = director().getEventDispatcher();
    std::vector<std::string> log;
    // Captured by reference and filled in after the first listener is registered, so the callback
    // sees the pointer that is current when the event is sent.
    CustomListener* second = nullptr;
    events.addCustomListener(
        "e",
        [&](CustomEvent&) {
            log.push_back("first");
            events.removeListener(second);
            events.addCustomListener(
                "e", [&](CustomEvent&) { log.push_back("late"); }, 9);
        },
        1);
    second = events.addCustomListener(
        "e", [&](CustomEvent&) { log.push_back("second"); }, 2);
    // The change takes effect in two ways: "second", removed by an earlier listener, is skipped in
    // the same dispatch, while "late" has to wait for the next one although its priority 9 was
    // still to come.
    events.dispatchCustom("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    events.removeCustomListeners("x");
    // "first" adds another "late" listener during this dispatch too. That one is not heard yet,
    // which is why "late" appears once and not twice.
    events.dispatchCustom("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));

    // Stopping propagation.
    EventDispatcher own;
    int reached = 0;
    own.addCustomListener("s", [&](CustomEvent& e) {
        ++reached;
        e.stopPropagation();
    });
    own.addCustomListener("s", [&](CustomEvent&) { ++reached; });
    own.dispatchCustom("s");
    EXPECT_EQ(reached, 1);
}

TEST_F(CoreTest, NodeListenerOnAFeatureDispatcherGoesAwayWithItsNode) {
    EventDispatcher own;
    int heard = 0;
    {
        Node* n = Node::create();
        scene->addChild(n);
        own.addNodeListener(CustomListener::create("e", [&](CustomEvent&) { ++heard; }), n);
        own.dispatchCustom("e");
        EXPECT_EQ(heard, 1);
        n->removeFromParent(); // cleanup reaches every dispatcher
    }
    EXPECT_EQ(own.listenerCount(), 0u);
    // Lets go of the node, so the dispatch below would run into a destroyed node if the dispatcher
    // had kept the listener.
    AutoreleasePool::current().drain();
    own.dispatchCustom("e");
    EXPECT_EQ(heard, 1);
    // A listener belongs to one dispatcher at a time.
    auto* l = CustomListener::create("e", nullptr);
    EXPECT_TRUE(own.addFixedListener(l, 1));
    // Refused because the listener is still registered with the other dispatcher; the return value
    // is how the caller learns of it.
    EXPECT_FALSE(director().getEventDispatcher().addFixedListener(l, 1));
}
