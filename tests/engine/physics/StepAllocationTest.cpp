// A steady physics step allocates nothing: fruit on a turning board, a group of bodies that meet each
// other (kept in order along x) and a weapon that flies through the fruit again and again, beginning,
// pre-solving and separating contacts, stepped through the director. Allocations are counted by
// replacing the global operator new of this test program (AllocationCounter.h).
#include "AllocationCounter.h"
#include "PhysicsFixture.h"

namespace {

using namespace engine;

class StepAllocation : public physics_test::PhysicsScene {};

TEST_F(StepAllocation, ASteadyStepAllocatesNothing) {
    for (int i = 0; i < 36; ++i) {
        addSquare(board, i, {20 + (i % 6) * 50.0f, 20 + (i / 6) * 50.0f}, 12, 1, 2);
    }
    for (int i = 0; i < 12; ++i) {
        addSquare(board, 100 + i, {30 + i * 20.0f, 150}, 12, 4, 4); // each touches its neighbours
    }
    Node* weapon = addSquare(scene, 200, {200, 100}, 5, 2, 1);
    int begins = 0, preSolves = 0, separates = 0;
    auto* listener = PhysicsContactListener::create();
    listener->onContactBegin = [&begins](PhysicsContact&) { return ++begins > 0; };
    listener->onContactPreSolve = [&preSolves](PhysicsContact&) { return ++preSolves > 0; };
    listener->onContactSeparate = [&separates](PhysicsContact&) { return ++separates > 0; };
    scene->addComponent(listener);

    // A cycle of 40 frames: a quarter turn of the board and one flight of the weapon through it.
    auto frame = [&](int f) {
        const int phase = f % 40;
        board->setRotation(phase * 2.25f);
        weapon->setPosition(200, 100 + phase * 10.0f);
        Director::getInstance().step(1.0f / 60);
    };
    for (int f = 0; f < 80; ++f) { // the first cycles make the buffers
        frame(f);
    }
    begins = preSolves = separates = 0;
    const long before = allocation_counter::count();
    for (int f = 80; f < 160; ++f) {
        frame(f);
    }
    EXPECT_EQ(allocation_counter::count() - before, 0);
    EXPECT_GT(begins, 10);
    EXPECT_GT(preSolves, begins);
    EXPECT_GT(separates, 10);
    EXPECT_GT(world->getContactCount(), 10u); // the touching neighbours stay in contact
}

} // namespace
