// One physics world step for a full board: 121 fruit bodies on a turning board and three weapons in
// flight, against the bare work the step must do (move 124 polygons to their world transforms and test
// the 363 fruit-weapon pairs exactly), measured side by side.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <chrono>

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

    Board() {
        Director::getInstance().reset();
        PhysicsWorld::installSceneFactory();
        scene = Scene::createWithPhysics();
        Director::getInstance().runWithScene(scene);
        auto* listener = PhysicsContactListener::create();
        listener->onContactBegin = [this](PhysicsContact&) { return ++contacts > 0; };
        listener->onContactPreSolve = [](PhysicsContact&) { return true; };
        scene->addComponent(listener);
        board = Node::create();
        board->setContentSize({300, 300});
        board->setAnchorPoint({0.5f, 0.5f});
        board->setPosition(187.5f, 560);
        scene->addChild(board);
        for (int row = 0; row < 11; ++row) {
            for (int col = 0; col < 11; ++col) {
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

// What the step cannot avoid: world-space polygons for every body and an exact test per reported pair.
int bareWork(Board& b) {
    std::vector<ConvexPolygon> fruit;
    fruit.reserve(b.board->getChildrenCount());
    ConvexPolygon fruitShape = ConvexPolygon::hullOf(quad(12));
    ConvexPolygon weaponShape = ConvexPolygon::hullOf(quad(6));
    for (Node* n : b.board->getChildren()) {
        AffineTransform centre{1, 0, 0, 1, 12, 12};
        fruit.push_back(fruitShape.transformed(n->getNodeToWorldTransform() * centre));
    }
    int hits = 0;
    for (Node* w : b.weapons) {
        AffineTransform centre{1, 0, 0, 1, 6, 30};
        ConvexPolygon ws = weaponShape.transformed(w->getNodeToWorldTransform() * centre);
        Rect wb = ws.bounds();
        for (const auto& f : fruit) {
            hits += f.bounds().intersects(wb) && f.overlaps(ws);
        }
    }
    return hits;
}

void BM_PhysicsStepFullBoard(benchmark::State& state) {
    Board b;
    auto* world = b.scene->getPhysicsWorld();
    int frame = 0;
    double worldNs = 0, bareNs = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        b.advance(++frame);
        auto t0 = Clock::now();
        world->step(1.0f / 60);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(bareWork(b));
        auto t2 = Clock::now();
        worldNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["step_us"] = worldNs / 1000 / static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareNs / 1000 / static_cast<double>(state.iterations());
    state.counters["ratio_step_to_bare"] = bareNs > 0 ? worldNs / bareNs : 0;
    state.counters["contacts_begun"] = b.contacts;
    Director::getInstance().reset();
}
BENCHMARK(BM_PhysicsStepFullBoard);

} // namespace

BENCHMARK_MAIN();
