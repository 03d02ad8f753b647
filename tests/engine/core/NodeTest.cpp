/*
 * Checks the node tree: the order of children, adding and removing, stage hooks, transforms,
 * cascading colour and opacity, and what a node leaves behind when it goes. Most tests hang nodes
 * below the fixture's running scene, because being on stage decides whether actions and timers
 * advance. Nodes come out of their factories held by the autorelease pool, so a test that looks at
 * one after its removal keeps a RefPtr, and the tests that compare reference counts take the
 * pool's hold into account.
 */
#include "CoreFixture.h"
#include "engine/core/Actions.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using coretest::CoreTest;

namespace {

// Records the stage hooks; its own code runs after the base's handling, as subclasses must do.
class HookNode : public Node {
  public:
    static HookNode* make(std::string name, std::vector<std::string>* log) {
        auto* n = createObject<HookNode>();
        n->name = std::move(name);
        n->log = log;
        return n;
    }
    void onEnter() override {
        Node::onEnter();
        // Starts as true, so a node without children logs children=1 as well.
        bool childrenRunning = true;
        for (Node* c : getChildren()) {
            childrenRunning = childrenRunning && c->isRunning();
        }
        log->push_back(name + ":enter running=" + std::to_string(isRunning()) +
                       " children=" + std::to_string(childrenRunning));
    }
    void onExit() override {
        Node::onExit();
        log->push_back(name + ":exit running=" + std::to_string(isRunning()));
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
};

// A sprite-like node that fits a requested size by scale while its own image bookkeeping sets the
// real size through the direct path.
class FitNode : public Node {
  public:
    // Leaves the stored size alone and turns the request into a scale: an image of 40 by 20 asked
    // to be 80 by 10 gets scale 2 and 0.5. Before an image size is set the stored size may be 0,
    // and the check avoids dividing by it.
    void setContentSize(const Size& s) override {
        ++overrideCalls;
        Size own = getContentSize();
        if (own.width > 0 && own.height > 0) {
            setScale(s.width / own.width, s.height / own.height);
        }
    }
    void setImageSize(const Size& s) { setContentSizeDirect(s); }
    int overrideCalls = 0;
};

std::vector<int> tags(const Node* n) {
    std::vector<int> out;
    for (const Node* c : n->getChildren()) {
        out.push_back(c->getTag());
    }
    return out;
}

void expectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

} // namespace

TEST_F(CoreTest, ChildrenStayInZOrderAndEqualZKeepsInsertionOrder) {
    Node* parent = addNode();
    auto add = [&](int z, int tag) { parent->addChild(Node::create(), z, tag); };
    add(0, 1);
    add(-1, 2);
    add(0, 3);
    add(5, 4);
    add(-1, 5);
    // The list grows as 1; then 2, 1; then 2, 1, 3; then 2, 1, 3, 4. The last child, 5 at z -1,
    // goes behind 2, its equal, and ahead of the zeros.
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 5, 1, 3, 4}));
    // A new z moves the node after its new equals.
    parent->getChildByTag(1)->setLocalZOrder(5);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 5, 3, 4, 1}));
    // Child 4 already has z 5. Setting the same value again still moves it behind its equals, so
    // this call is not without effect.
    parent->getChildByTag(4)->setLocalZOrder(5);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 5, 3, 1, 4}));
}

TEST_F(CoreTest, AddChildRefusesSecondParentsSelfAndCycles) {
    Node* a = addNode();
    Node* b = addNode(a);
    Node* other = addNode();
    other->addChild(b); // already has a parent
    a->addChild(a);     // itself
    b->addChild(scene); // an ancestor without a parent: a cycle
    b->addChild(nullptr);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), scene);
    EXPECT_TRUE(other->getChildren().empty());
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(CoreTest, RemovalWithAndWithoutCleanup) {
    Node* parent = addNode();
    RefPtr<Node> kept = Node::create();
    parent->addChild(kept.get(), 0, "kept");
    EXPECT_TRUE(kept->isRunning());
    kept->runAction(MoveBy::create(1, {10, 0}));
    kept->schedule([](float) {}, 0.5f, "tick");

    // Without cleanup the node keeps its action and its timer, both paused. RefPtr keeps the node
    // itself alive while it has no parent.
    parent->removeChild(kept.get(), false);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_FALSE(kept->isRunning());
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u); // kept, paused
    EXPECT_TRUE(kept->isScheduled("tick"));
    run(30);
    EXPECT_EQ(kept->getPositionX(), 0); // paused off stage

    parent->addChild(kept.get());
    // The full 60 frames are needed for the move of one second, because the 30 frames off stage
    // did not count towards it.
    run(60);
    EXPECT_FLOAT_EQ(kept->getPositionX(), 10); // resumed on stage

    kept->runAction(MoveBy::create(1, {10, 0}));
    kept->removeFromParent(); // cleanup by default
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(kept->isScheduled("tick"));

    parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, "named");
    parent->removeChildByTag(7);
    parent->removeChildByName("named");
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(CoreTest, RemoveAllChildrenReleasesThem) {
    Node* parent = addNode();
    RefPtr<Node> watched = Node::create();
    parent->addChild(watched.get());
    parent->addChild(Node::create());
    unsigned before = watched->referenceCount();
    parent->removeAllChildren();
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(watched->referenceCount(), before - 1);
    EXPECT_EQ(watched->getParent(), nullptr);
}

// A child whose leave hook removes a sibling placed before it: the child's place in the list moves
// while it is being removed, so the removal must find it again instead of erasing by its old index.
TEST_F(CoreTest, LeaveHookThatRemovesAnEarlierSiblingRemovesTheRightChild) {
    class LeavesWithSibling : public Node {
      public:
        void onExit() override {
            Node::onExit();
            if (sibling != nullptr) {
                // The pointer is cleared before the call, so a later onExit() of the same node
                // does not try to remove the sibling again.
                std::exchange(sibling, nullptr)->removeFromParent();
            }
        }
        Node* sibling = nullptr;
    };
    for (bool all : {false, true}) {
        Node* parent = addNode();
        RefPtr<Node> first = Node::create();
        RefPtr<Node> middle = Node::create();
        RefPtr<LeavesWithSibling> last = createObject<LeavesWithSibling>();
        const unsigned alone = first->referenceCount(); // the test's hold and the autorelease pool's
        parent->addChild(first.get(), 0, 1);
        parent->addChild(middle.get(), 0, 2);
        parent->addChild(last.get(), 0, 3);
        last->sibling = first.get();
        // Taken while the middle child is in the parent's list. If the wrong child were dropped,
        // its count would fall below this.
        const unsigned held = middle->referenceCount();
        if (all) {
            parent->removeAllChildren();
            EXPECT_TRUE(parent->getChildren().empty());
            EXPECT_EQ(middle->getParent(), nullptr);
        } else {
            // The list is first, middle, last, with last at index 2. Its hook takes first out, so
            // last now sits at index 1 and index 2 is past the end. The removal has to look the
            // child up again, and middle must come through untouched.
            parent->removeChild(last.get());
            EXPECT_EQ(tags(parent), std::vector<int>{2}); // the middle child stays
            EXPECT_EQ(middle->getParent(), parent);
            EXPECT_EQ(middle->referenceCount(), held);
        }
        EXPECT_EQ(first->getParent(), nullptr);
        EXPECT_EQ(last->getParent(), nullptr);
        EXPECT_EQ(first->referenceCount(), alone); // the parent's reference went, once
        EXPECT_EQ(last->referenceCount(), alone);
    }
}

TEST_F(CoreTest, StageHooksRunSubclassCodeAfterTheBase) {
    std::vector<std::string> log;
    HookNode* parent = HookNode::make("parent", &log);
    parent->addChild(HookNode::make("child", &log));
    EXPECT_TRUE(log.empty()); // not on stage yet
    scene->addChild(parent);
    // The base's onEnter() brings in the children before it returns, so the child's entry comes
    // first and the parent already finds its child running. Leaving follows the same order.
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter running=1 children=1",
                                             "parent:enter running=1 children=1"}));
    log.clear();
    parent->removeFromParent(false);
    EXPECT_EQ(log, (std::vector<std::string>{"child:exit running=0", "parent:exit running=0"}));
}

TEST_F(CoreTest, ContentSizeOverrideAndTheDirectPath) {
    auto* n = createObject<FitNode>();
    n->setImageSize({40, 20}); // bookkeeping: no override call, no scale
    EXPECT_EQ(n->overrideCalls, 0);
    EXPECT_EQ(n->getContentSize(), Size(40, 20));
    EXPECT_EQ(n->getScaleX(), 1);
    n->setContentSize({80, 10}); // the override fits by scale
    EXPECT_EQ(n->overrideCalls, 1);
    EXPECT_EQ(n->getContentSize(), Size(40, 20));
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
}

TEST_F(CoreTest, TransformsTurnClockwiseAroundTheAnchor) {
    Node* parent = addNode();
    parent->setPosition(100, 200);
    Node* n = addNode(parent);
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 0);
    // Unrotated: the anchor (10, 5) sits on the position.
    expectNear(n->convertToWorldSpace({10, 5}), {110, 200});
    expectNear(n->convertToWorldSpaceAR({0, 0}), {110, 200});
    n->setRotation(90); // clockwise with y up: +x turns to -y
    expectNear(n->convertToWorldSpaceAR({1, 0}), {110, 199});
    expectNear(n->convertToWorldSpaceAR({0, 1}), {111, 200});
    n->setScale(2, 3);
    // Scale is applied before rotation: (1, 0) becomes (2, 0) and turns to (0, -2), giving y 198,
    // while (0, 1) becomes (0, 3) and turns to (3, 0), giving x 113.
    expectNear(n->convertToWorldSpaceAR({1, 0}), {110, 198});
    expectNear(n->convertToWorldSpaceAR({0, 1}), {113, 200});
    // Round trip.
    Vec2 p{3.5f, -7.25f};
    expectNear(n->convertToNodeSpace(n->convertToWorldSpace(p)), p);
    expectNear(n->convertToNodeSpaceAR(n->convertToWorldSpaceAR(p)), p);
}

// The transform is cached (its rotation and scale part apart): after each change, in any order, it
// must equal the transform of a fresh node given the same state at once.
TEST_F(CoreTest, CachedTransformFollowsEveryChange) {
    Node* n = addNode();
    n->setContentSize({20, 10});
    const std::function<void(Node*)> changes[] = {
        [](Node* x) { x->setRotation(30); },           [](Node* x) { x->setPosition(5, -3); },
        [](Node* x) { x->setAnchorPoint({0.5f, 1}); }, [](Node* x) { x->setScale(2, 0.5f); },
        [](Node* x) { x->setPosition(5, -3); }, // unchanged
        [](Node* x) { x->setContentSize({8, 40}); },   [](Node* x) { x->setRotation(-75); },
        [](Node* x) { x->setPositionX(12); },          [](Node* x) { x->setScaleY(3); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        (void)n->getNodeToParentTransform(); // cache the state before the change
        changes[i](n);
        // Built from the getters after the change, so its transform owes nothing to an earlier
        // cache. A setter that failed to mark the cached transform as stale would leave n with old
        // numbers and show up here.
        Node* fresh = Node::create();
        fresh->setContentSize(n->getContentSize());
        fresh->setAnchorPoint(n->getAnchorPoint());
        fresh->setScale(n->getScaleX(), n->getScaleY());
        fresh->setRotation(n->getRotation());
        fresh->setPosition(n->getPosition());
        const AffineTransform got = n->getNodeToParentTransform(), want = fresh->getNodeToParentTransform();
        EXPECT_FLOAT_EQ(got.a, want.a) << "change " << i;
        EXPECT_FLOAT_EQ(got.b, want.b) << "change " << i;
        EXPECT_FLOAT_EQ(got.c, want.c) << "change " << i;
        EXPECT_FLOAT_EQ(got.d, want.d) << "change " << i;
        EXPECT_FLOAT_EQ(got.tx, want.tx) << "change " << i;
        EXPECT_FLOAT_EQ(got.ty, want.ty) << "change " << i;
    }
}

TEST_F(CoreTest, BoundingBoxIsInTheParentsSpace) {
    Node* n = addNode();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 50);
    Rect box = n->getBoundingBox();
    // The position is where the anchor sits, so half the size is taken off: 50 - 20 / 2 = 40 and
    // 50 - 10 / 2 = 45.
    EXPECT_FLOAT_EQ(box.minX(), 40);
    EXPECT_FLOAT_EQ(box.minY(), 45);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    n->setRotation(90);
    n->setScale(2);
    box = n->getBoundingBox();
    // A quarter turn swaps the sides and the scale doubles them: width 10 * 2 = 20 and height 20 *
    // 2 = 40. The centre stays at 50 because the anchor is the middle.
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
    EXPECT_NEAR(box.midX(), 50, 1e-4);
    EXPECT_NEAR(box.midY(), 50, 1e-4);
}

TEST_F(CoreTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    Node* grandchild = addNode(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacity(true);
    parent->setCascadeColor(true);
    // Turning the cascade on reaches children that are already there. The opacities multiply as
    // fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The child does not cascade, so the grandchild keeps its own.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    child->setCascadeOpacity(true);
    // The grandchild's own 255 is multiplied by the child's displayed 64, not by the child's own
    // 128, so the parent's share comes through too.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
}

TEST_F(CoreTest, VisibleInTreeNeedsEveryAncestor) {
    Node* a = addNode();
    Node* b = addNode(a);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
}

TEST_F(CoreTest, DestroyedNodeLeavesNothingBehindInTheManagers) {
    std::size_t before = director().getActionManager().getNumberOfTargets();
    {
        Node* n = addNode();
        n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        n->scheduleUpdate();
        n->removeFromParent(false); // no cleanup: only destruction clears it
        // The paused action still counts as a target off stage, so the drop back after the drain
        // can come from nothing but the node's destruction.
        EXPECT_EQ(director().getActionManager().getNumberOfTargets(), before + 1);
    }
    AutoreleasePool::current().drain(); // last reference: destroyed
    EXPECT_EQ(director().getActionManager().getNumberOfTargets(), before);
    // Two frames step the action manager and the scheduler, which would call into the destroyed
    // node if either had kept an entry for it.
    run(2); // nothing dangles
}
