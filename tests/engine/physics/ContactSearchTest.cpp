// The contact search finds exactly the pairs that comparing every body with every other finds: a few
// bodies of one mask scanned against many of another, a large group swept within itself and two large
// groups swept against each other, while the board turns, bodies move and resize and masks change.
// Each step's contacts arrive in the order in which their bodies joined the world.
#include "PhysicsFixture.h"

#include <utility>
#include <vector>

namespace {

using namespace engine;

class ContactSearch : public physics_test::PhysicsScene {};

// The body's shape in world space computed here from its node, not taken from the world.
ConvexPolygon placed(const Node* node) {
    const PhysicsBody* body = node->getComponent<PhysicsBody>();
    const Size size = node->getContentSize();
    const AffineTransform centre{1, 0, 0, 1, size.width / 2, size.height / 2};
    return body->getShape().transformed(node->getNodeToWorldTransform() * centre);
}

TEST_F(ContactSearch, FindsWhatComparingEveryPairFinds) {
    struct Kind {
        uint32_t category, contactTest;
        int count;
        float half;
    };
    const Kind kinds[] = {
        {1, 2, 40, 9},         // fruit
        {2, 1, 3, 6},          // weapons: a few, scanned against the fruit
        {4, 4, 15, 10},        // meet each other: swept within the group
        {8, 16, 12, 8},        // two large groups that meet each other only: swept against each other
        {16, 8, 10, 7},        //
        {0xFF, 0xFF, 2, 5},    // meet everything that tests them back
        {1, 0, 4, 9},          // test nothing
        {2 | 8, 1 | 16, 9, 5}, // meet the fruit and the (16, 8) group
    };
    uint32_t seed = 7;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<Node*> nodes; // in the order their bodies joined the world
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            Node* parent = nodes.size() % 4 == 0 ? static_cast<Node*>(scene) : board;
            nodes.push_back(addSquare(parent, static_cast<int>(nodes.size()),
                                      {random() * 300, random() * 300}, kind.half, kind.category,
                                      kind.contactTest, random() * 90));
        }
    }
    std::vector<std::pair<int, int>> reported;
    auto* listener = PhysicsContactListener::create();
    listener->onContactPreSolve = [&reported](PhysicsContact& c) {
        reported.emplace_back(c.getBodyA()->getNode()->getTag(), c.getBodyB()->getNode()->getTag());
        return true;
    };
    scene->addComponent(listener);

    std::size_t found = 0;
    for (int step = 0; step < 120; ++step) {
        if (step % 2 == 0) {
            board->setRotation(step * 1.5f); // on odd steps only single bodies move
        }
        for (Node* node : nodes) {
            if (random() < 0.2f) {
                node->setPosition(node->getPositionX() + (random() - 0.5f) * 16,
                                  node->getPositionY() + (random() - 0.5f) * 16);
            }
        }
        if (step % 10 == 5) {
            Node* node = nodes[static_cast<std::size_t>(random() * nodes.size()) % nodes.size()];
            node->setContentSize({node->getContentSize().width + 4, node->getContentSize().height});
            const Kind& kind = kinds[static_cast<std::size_t>(random() * 8) % 8];
            node->getComponent<PhysicsBody>()->setCategoryBitmask(kind.category);
            node->getComponent<PhysicsBody>()->setContactTestBitmask(kind.contactTest);
        }
        reported.clear();
        Director::getInstance().step(1.0f / 60);

        std::vector<ConvexPolygon> shapes;
        for (const Node* node : nodes) {
            shapes.push_back(placed(node));
        }
        std::vector<std::pair<int, int>> expected;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                if (PhysicsBody::shouldReport(*nodes[i]->getComponent<PhysicsBody>(),
                                              *nodes[j]->getComponent<PhysicsBody>()) &&
                    shapes[i].overlaps(shapes[j])) {
                    expected.emplace_back(static_cast<int>(i), static_cast<int>(j));
                }
            }
        }
        ASSERT_EQ(reported, expected) << "step " << step;
        EXPECT_EQ(world->getContactCount(), expected.size());
        found += expected.size();
    }
    EXPECT_GT(found, 500u); // the scene is crowded enough to test something
}

} // namespace
