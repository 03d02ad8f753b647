#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace engine;

// A 20 × 20 quad listed as the two triangles of a sprite mesh, relative to the centre.
std::vector<Vec2> quadMesh(float half) {
    return {{-half, -half}, {half, -half}, {-half, half}, {half, half}, {-half, half}, {half, -half}};
}

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        begins.clear();
        preSolves.clear();
        separates.clear();
        Director::getInstance().reset();
        PhysicsWorld::installSceneFactory();
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        Director::getInstance().runWithScene(scene);
        listener = PhysicsContactListener::create();
        listener->onContactBegin = [this](PhysicsContact& c) {
            begins[fruitOf(c)]++;
            return acceptBegin;
        };
        listener->onContactPreSolve = [this](PhysicsContact& c) {
            Node* fruit = fruitNode(c);
            preSolves[fruitOf(c)]++;
            if (removeInPreSolve && fruit != nullptr) {
                fruit->removeFromParent();
            }
            return true;
        };
        listener->onContactSeparate = [this](PhysicsContact& c) {
            separates[fruitOf(c)]++;
            return true;
        };
        Node* host = Node::create();
        host->addComponent(listener);
        scene->addChild(host);
        board = Node::create();
        board->setContentSize({200, 200});
        board->setAnchorPoint({0.5f, 0.5f});
        board->setPosition(187.5f, 500);
        scene->addChild(board);
    }
    void TearDown() override { Director::getInstance().reset(); }

    Node* addFruit(int tag, Vec2 onBoard, uint32_t category = 1, uint32_t test = 2) {
        Node* fruit = Node::create();
        fruit->setTag(tag);
        fruit->setContentSize({20, 20});
        fruit->setAnchorPoint({0.5f, 0.5f});
        fruit->setPosition(onBoard);
        PhysicsBody* body = PhysicsBody::createPolygon(quadMesh(10));
        body->setDynamic(false);
        body->setCategoryBitmask(category);
        body->setContactTestBitmask(test);
        fruit->addComponent(body);
        board->addChild(fruit);
        return fruit;
    }
    Node* addWeapon(float x, uint32_t category = 2, uint32_t test = 1) {
        Node* weapon = Node::create();
        weapon->setTag(1000);
        weapon->setContentSize({6, 40});
        weapon->setAnchorPoint({0.5f, 0.5f});
        weapon->setPosition(x, 100);
        PhysicsBody* body = PhysicsBody::createPolygon({{-3, -20}, {3, -20}, {3, 20}, {-3, 20}});
        body->setDynamic(false);
        body->setCategoryBitmask(category);
        body->setContactTestBitmask(test);
        weapon->addComponent(body);
        scene->addChild(weapon);
        return weapon;
    }
    // Moves the weapon up from y = 100 to 900 in steps of 10, one frame each.
    void throwUp(Node* weapon) {
        for (float y = 100; y <= 900; y += 10) {
            weapon->setPositionY(y);
            Director::getInstance().step(1.0f / 60);
        }
    }
    static Node* fruitNode(PhysicsContact& c) {
        for (PhysicsBody* b : {c.getBodyA(), c.getBodyB()}) {
            if (b->getNode() != nullptr && b->getNode()->getTag() < 1000) {
                return b->getNode();
            }
        }
        return nullptr;
    }
    static int fruitOf(PhysicsContact& c) {
        Node* n = fruitNode(c);
        return n ? n->getTag() : -1;
    }
    std::set<int> begun() const {
        std::set<int> out;
        for (auto& [tag, n] : begins) {
            out.insert(tag);
        }
        return out;
    }

    Scene* scene = nullptr;
    Node* board = nullptr;
    PhysicsContactListener* listener = nullptr;
    std::map<int, int> begins, preSolves, separates;
    bool acceptBegin = true;
    bool removeInPreSolve = false;
};

TEST_F(PhysicsWorldTest, AWeaponThroughATurningBoardBeginsExactlyTheFruitItCrosses) {
    // Fruit 1..4 sit on a cross around the board's centre (100, 100); the weapon flies up at the board's
    // centre line x = 187.5 in world space. Turning the board moves fruit onto or off that line.
    struct Case {
        float rotation;
        float weaponX;
        std::set<int> crossed;
    };
    const Case cases[] = {
        {0, 187.5f, {1, 3}},     // fruit 1 (above) and 3 (below) lie on the line
        {90, 187.5f, {2, 4}},    // a quarter turn brings 2 and 4 onto it
        {45, 187.5f, {}},        // diagonal: every fruit 42 units off the line
        {0, 187.5f + 70, {2}},   // off-centre throw meets only the right-hand fruit
        {180, 187.5f - 70, {2}}, // half a turn puts fruit 2 on the left
        {-90, 257.5f, {3}},      // counter-clockwise quarter turn: fruit 3 (below) goes right
    };
    for (const auto& c : cases) {
        SetUp();
        addFruit(1, {100, 160});
        addFruit(2, {160, 100});
        addFruit(3, {100, 40});
        addFruit(4, {40, 100});
        board->setRotation(c.rotation);
        throwUp(addWeapon(c.weaponX));
        EXPECT_EQ(begun(), c.crossed) << "rotation " << c.rotation << " x " << c.weaponX;
        for (int tag : c.crossed) {
            EXPECT_EQ(begins[tag], 1) << tag;
            EXPECT_GT(preSolves[tag], 1) << tag;
            EXPECT_EQ(separates[tag], 1) << "separate once the weapon has passed " << tag;
        }
        TearDown();
    }
}

TEST_F(PhysicsWorldTest, MasksThatDoNotMatchReportNothing) {
    addFruit(1, {100, 100}, 1, 2);
    addFruit(2, {100, 100}, 1, 0); // tests nothing
    addFruit(3, {100, 100}, 4, 2); // its category is not what the weapon tests
    throwUp(addWeapon(187.5f, 2, 1));
    EXPECT_EQ(begun(), (std::set<int>{1}));
}

TEST_F(PhysicsWorldTest, RemovingAFruitInPreSolveReportsItOnceAndKeepsTheWorldConsistent) {
    removeInPreSolve = true;
    addFruit(1, {100, 100});
    addFruit(2, {100, 150});
    auto* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getBodyCount(), 2u);
    throwUp(addWeapon(187.5f));
    EXPECT_EQ(begins[1], 1);
    EXPECT_EQ(begins[2], 1);
    EXPECT_EQ(preSolves[1], 1);
    EXPECT_EQ(preSolves[2], 1);
    // Each removed fruit is separated once more, after its node has gone: the body no longer names it.
    EXPECT_EQ(separates[-1], 2);
    EXPECT_EQ(separates.count(1) + separates.count(2), 0u);
    EXPECT_EQ(board->getChildrenCount(), 0u);
    EXPECT_EQ(world->getBodyCount(), 1u); // the weapon alone
    EXPECT_EQ(world->getContactCount(), 0u);
}

TEST_F(PhysicsWorldTest, ARejectedBeginGetsNoPreSolveButStillSeparates) {
    acceptBegin = false;
    addFruit(1, {100, 100});
    throwUp(addWeapon(187.5f));
    EXPECT_EQ(begins[1], 1);
    EXPECT_EQ(preSolves.count(1), 0u);
    EXPECT_EQ(separates[1], 1);
}

TEST_F(PhysicsWorldTest, BodiesLeaveTheWorldWithTheirNodeAndComeBackWithIt) {
    Node* fruit = addFruit(1, {100, 100});
    auto* world = scene->getPhysicsWorld();
    fruit->retain();
    fruit->removeFromParent();
    EXPECT_EQ(world->getBodyCount(), 0u);
    board->addChild(fruit);
    fruit->release();
    EXPECT_EQ(world->getBodyCount(), 1u);
    throwUp(addWeapon(187.5f));
    EXPECT_EQ(begins[1], 1);
}

TEST(PhysicsBody, SpanningNoAreaGivesNoBody) {
    EXPECT_EQ(PhysicsBody::createPolygon({{0, 0}, {1, 0}, {2, 0}}), nullptr);
    EXPECT_EQ(PhysicsBody::createPolygon({}), nullptr);
}

} // namespace
