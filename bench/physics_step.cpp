// The frame step of a physics scene, per body: a whole Director::step (headless) of N fruit bodies on a
// turning board and three weapons in flight, against the bare work the step must do (move every polygon
// to its world transform and test each fruit-weapon pair, bounds first, then exactly), side by side. The
// board and the weapons are moved the same way on both sides.
#include "SideBySide.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace engine;

std::vector<Vec2> quad(float half) {
    return {{-half, -half}, {half, -half}, {-half, half}, {half, half}, {-half, half}, {half, -half}};
}

struct Board {
    Scene* scene = nullptr;
    Node* board = nullptr;
    std::vector<Node*> weapons;
    int contacts = 0;

    explicit Board(int count) {
        Director::getInstance().reset();
        PhysicsWorld::installSceneFactory();
        scene = Scene::createWithPhysics();
        Director::getInstance().runWithScene(scene);
        auto* listener = PhysicsContactListener::create();
        listener->onContactBegin = [this](PhysicsContact&) { return ++contacts > 0; };
        listener->onContactPreSolve = [](PhysicsContact&) { return true; };
        scene->addComponent(listener);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        board = Node::create();
        board->setContentSize({side * 27.0f + 3, side * 27.0f + 3});
        board->setAnchorPoint({0.5f, 0.5f});
        board->setPosition(187.5f, 560);
        scene->addChild(board);
        for (int row = 0, made = 0; row < side; ++row) {
            for (int col = 0; col < side && made < count; ++col, ++made) {
                Node* fruit = Node::create();
                fruit->setContentSize({24, 24});
                fruit->setAnchorPoint({0.5f, 0.5f});
                fruit->setPosition(15 + col * 27.0f, 15 + row * 27.0f);
                auto* body = PhysicsBody::createPolygon(quad(12));
                body->setDynamic(false);
                body->setCategoryBitmask(1);
                body->setContactTestBitmask(2);
                fruit->addComponent(body);
                board->addChild(fruit);
            }
        }
        for (int i = 0; i < 3; ++i) {
            Node* weapon = Node::create();
            weapon->setContentSize({12, 60});
            weapon->setAnchorPoint({0.5f, 0.5f});
            auto* body = PhysicsBody::createPolygon(quad(6));
            body->setDynamic(false);
            body->setCategoryBitmask(2);
            body->setContactTestBitmask(1);
            weapon->addComponent(body);
            scene->addChild(weapon);
            weapons.push_back(weapon);
        }
        Director::getInstance().step(0);
    }
    void advance(int frame) {
        board->setRotation(frame * 1.5f);
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            weapons[i]->setPosition(187.5f + (static_cast<float>(i) - 1) * 15, 100 + (frame % 60) * 15.0f);
            weapons[i]->setRotation(frame * 36.0f);
        }
    }
};

// What the step cannot avoid, written plainly with its buffers kept between frames: world-space
// polygons and their bounds for every body, and a bounds test, then an exact one, per reported pair.
struct BareWork {
    ConvexPolygon fruitShape = ConvexPolygon::hullOf(quad(12));
    ConvexPolygon weaponShape = ConvexPolygon::hullOf(quad(6));
    std::vector<ConvexPolygon> fruit;
    std::vector<Rect> fruitBounds;
    ConvexPolygon weapon;

    int operator()(Board& b) {
        const std::size_t count = b.board->getChildrenCount();
        fruit.resize(count);
        fruitBounds.resize(count);
        const AffineTransform fruitCentre{1, 0, 0, 1, 12, 12};
        for (std::size_t i = 0; i < count; ++i) {
            fruitShape.transformInto(b.board->getChildren()[i]->getNodeToWorldTransform() * fruitCentre,
                                     fruit[i]);
            fruitBounds[i] = fruit[i].bounds();
        }
        int hits = 0;
        const AffineTransform weaponCentre{1, 0, 0, 1, 6, 30};
        for (Node* w : b.weapons) {
            weaponShape.transformInto(w->getNodeToWorldTransform() * weaponCentre, weapon);
            const Rect wb = weapon.bounds();
            for (std::size_t i = 0; i < count; ++i) {
                hits += fruitBounds[i].intersects(wb) && fruit[i].overlaps(weapon);
            }
        }
        return hits;
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Board b(count);
    int frame = 0, bareFrame = 0;
    int hits = 0;
    BareWork bare;
    SideBySide sides(state, SideBySide::framesFor(count));
    // Each side first moves the board and the weapons to its own next frame (four setter calls, the same
    // on both sides), so that both see the same frames.
    sides.run(
        [&] {
            b.advance(++frame);
            Director::getInstance().step(1.0f / 60);
        },
        [&] {
            b.advance(++bareFrame);
            hits += bare(b);
        });
    sides.publish(count + 3, "body");
    benchmark::DoNotOptimize(hits);
    state.counters["contacts_begun"] = b.contacts;
    Director::getInstance().reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
