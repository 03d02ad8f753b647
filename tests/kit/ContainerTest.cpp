/*
 * Checks the stack of modal nodes kept by kp::Container: showing a node hides the one below it,
 * and dismissing the top reveals that one again. Most of the behaviour is driven by short text
 * steps, which run() turns into showNode and dismiss calls and state() sums up as one line for
 * comparison. The remaining tests cover nodes held by another parent, centring, null arguments,
 * the container's own geometry and a node that detaches itself while it still has an entry in the
 * stack. Node lifetime matters throughout, so the tests hold references where a node must outlive
 * its dismissal and drain the autorelease pool where it must not.
 */
#include "modal/Container.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Node;

class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        // The test owns the parent, and the parent owns the container, which is why a plain
        // pointer to the container is enough.
        parent = engine::RefPtr<Node>(Node::create());
        container = kp::Container::create();
        parent->addChild(container);
        for (const char* name : {"A", "B", "C", "D"}) {
            // Holding a reference lets a test still ask a dismissed node for its parent. Assigning
            // to the same name also drops the node of an earlier SetUp.
            nodes[name] = engine::RefPtr<Node>(Node::create());
        }
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        // Nodes from create() can still be referenced by the autorelease pool, so it is emptied
        // here and nothing is carried into the next test.
        engine::AutoreleasePool::current().drain();
    }

    // "A:visible B:hidden C:gone" for every node, in name order.
    std::string state() const {
        std::ostringstream out;
        for (const auto& [name, node] : nodes) {
            // "Gone" means not a child of the container, so a node held by some other parent
            // counts as gone too. The stream position is 0 before the first entry, which keeps a
            // leading space out.
            out << (out.tellp() > 0 ? " " : "") << name << ":"
                << (node->getParent() != container ? "gone"
                    : node->isVisible()            ? "visible"
                                                   : "hidden");
        }
        return out.str();
    }

    // Runs "show X", "dismiss" (the top) and "dismiss X" steps.
    void run(const std::vector<std::string>& steps) {
        for (const auto& step : steps) {
            // The bare word is compared whole, while "dismiss " with its space is a prefix
            // followed by a node name, so the two forms cannot be confused.
            if (step == "dismiss") {
                container->dismiss();
            } else if (step.rfind("show ", 0) == 0) {
                // The name begins after the five characters of "show ", so "show A" gives "A". An
                // unknown name makes at() throw, where operator[] would quietly add an empty
                // entry.
                container->showNode(nodes.at(step.substr(5)).get());
            } else if (step.rfind("dismiss ", 0) == 0) {
                container->dismiss(nodes.at(step.substr(8)).get());
            } else if (step.rfind("adopt ", 0) == 0) { // some other parent holds it, outside the stack
                parent->addChild(nodes.at(step.substr(6)).get());
            } else {
                FAIL() << "unknown step " << step;
            }
        }
    }

    engine::RefPtr<Node> parent;
    kp::Container* container = nullptr;
    std::map<std::string, engine::RefPtr<Node>> nodes;
};

TEST_F(ContainerTest, ShowAndDismissSequences) {
    // One sequence of steps with the state line and the stack size expected after it. The name
    // identifies the row when a check fails.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* expected;
        std::size_t count;
    };
    // For the middle-node rows, showing A, B and C leaves just C visible. Dismissing B takes it
    // out of the stack and C stays on top. The next dismissal removes C and has to reveal A, not
    // the B that has already left.
    const Case cases[] = {
        {"nothing shown", {}, "A:gone B:gone C:gone D:gone", 0},
        {"dismissing an empty stack", {"dismiss"}, "A:gone B:gone C:gone D:gone", 0},
        {"only the top is visible", {"show A", "show B"}, "A:hidden B:visible C:gone D:gone", 2},
        {"dismissing the top shows the one below",
         {"show A", "show B", "dismiss"},
         "A:visible B:gone C:gone D:gone",
         1},
        {"dismissing the top by node",
         {"show A", "show B", "dismiss B"},
         "A:visible B:gone C:gone D:gone",
         1},
        {"dismissing a middle node changes no visibility",
         {"show A", "show B", "show C", "dismiss B"},
         "A:hidden B:gone C:visible D:gone",
         2},
        {"then the top reveals the bottom",
         {"show A", "show B", "show C", "dismiss B", "dismiss"},
         "A:visible B:gone C:gone D:gone",
         1},
        {"dismissing a node never shown leaves the stack alone",
         {"show A", "dismiss D"},
         "A:visible B:gone C:gone D:gone",
         1},
        {"dismissing everything",
         {"show A", "show B", "dismiss", "dismiss", "dismiss"},
         "A:gone B:gone C:gone D:gone",
         0},
    };
    for (const auto& c : cases) {
        // Each row starts from a new container and new nodes, so the steps of one row cannot
        // affect the next.
        SetUp();
        run(c.steps);
        EXPECT_EQ(state(), c.expected) << c.name;
        EXPECT_EQ(container->getSubnodesCount(), c.count) << c.name;
        // The container counts as showing exactly while its stack has an entry.
        EXPECT_EQ(container->isShowing(), c.count > 0) << c.name;
    }
}

TEST_F(ContainerTest, DismissingANodeNeverShownStillTakesItFromItsParent) {
    // D hangs under the container's parent and has no entry in the stack. Dismissing it detaches
    // it from there, while A stays on top and visible.
    run({"show A", "adopt D", "dismiss D"});
    EXPECT_EQ(nodes["D"]->getParent(), nullptr);
    EXPECT_EQ(container->getSubnodesCount(), 1u);
    EXPECT_TRUE(nodes["A"]->isVisible());
}

TEST_F(ContainerTest, ShownNodesAreCentredInTheContainerAndNullIsIgnored) {
    container->setContentSize({300, 600});
    Node* a = nodes["A"].get();
    // Starts from a different anchor, so that the check below proves that showNode sets it to the
    // middle.
    a->setAnchorPoint({0, 0});
    container->showNode(a);
    EXPECT_EQ(a->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    // Half of 300 by 600.
    EXPECT_EQ(a->getPosition(), (engine::Vec2{150, 300}));
    container->showNode(nullptr);
    // A null node is not shorthand for the top one: A has to remain after this call, unlike after
    // dismiss() without an argument.
    container->dismiss(nullptr);
    EXPECT_EQ(container->getSubnodesCount(), 1u);
    EXPECT_TRUE(a->isVisible());
}

TEST(ContainerGeometry, CoversTheVisibleAreaAroundItsCentre) {
    auto& director = engine::Director::getInstance();
    director.reset();
    // The frame size has to be set before the container is created, since the container takes its
    // size and position from the visible area at that point.
    director.setFrameSize({1080, 2340}); // taller than the design: the visible area is cropped
    auto* container = kp::Container::create();
    engine::Size visible = director.getVisibleSize();
    engine::Vec2 origin = director.getVisibleOrigin();
    ASSERT_NE(origin, (engine::Vec2{0, 0})) << "the case needs a visible origin off zero";
    EXPECT_EQ(container->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(container->getContentSize(), visible);
    EXPECT_EQ(container->getPosition(), origin + engine::Vec2(visible.width / 2, visible.height / 2));
    // The director is shared, so the unusual frame size is undone before other tests run.
    director.reset();
    engine::AutoreleasePool::current().drain();
}

// A modal node that removes itself from its parent (as a window's own close does) keeps its entry; a
// later dismiss must drop that entry safely and reveal the node below.
TEST_F(ContainerTest, ANodeThatLeftByItselfIsDroppedSafelyByTheNextDismiss) {
    container->showNode(nodes["A"].get());
    // Unlike the fixture's nodes, this one is not held by the test, so its lifetime rests on the
    // pool and the container.
    Node* window = Node::create();
    container->showNode(window);
    window->removeFromParent(); // the container's child reference is gone; the window would be freed
    // Drops the pool's reference as well. From here on just the stack's entry can keep the window
    // alive, and the dismiss below still has to work with it.
    engine::AutoreleasePool::current().drain();
    // Leaving the parent does not tell the stack, so the entries for A and the window are both
    // still there.
    EXPECT_EQ(container->getSubnodesCount(), 2u);
    container->dismiss();
    EXPECT_EQ(container->getSubnodesCount(), 1u);
    EXPECT_TRUE(nodes["A"]->isVisible());
}

} // namespace
