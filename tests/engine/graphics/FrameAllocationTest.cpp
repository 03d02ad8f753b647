// The frame path in the steady state allocates nothing: a scene of sprites (some above the others by
// global z, some clipped, one flipped), a nine-slice, a colour layer, a label, a node that submits a
// temporary command, a turning action, a scheduled update with a large capture and a moving node,
// stepped through the director into a recording renderer. Allocations are counted by replacing the
// global operator new of this test program (AllocationCounter.h).
#include "AllocationCounter.h"
#include "GraphicsFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/graphics/ClipNode.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/NineSliceSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/CommandQueue.h"

#include <array>
#include <variant>

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// Submits a command that lives on its stack: the director must copy it.
class TemporaryQuad : public Node {
  public:
    static TemporaryQuad* create() { return createObject<TemporaryQuad>(); }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override {
        RenderCommand command{TrianglesCommand{}}; // a TrianglesCommand would be copied into one
        auto& cmd = std::get<TrianglesCommand>(command);
        cmd.vertices.reserve(3);
        for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
            cmd.vertices.push_back({toWorld.apply(p), {}, Color4B()});
        }
        cmd.indices = {0, 1, 2};
        cmd.globalZ = getGlobalZOrder();
        renderer.submit(command); // its frame's only allocations are its own two vectors, made above
    }
};

// Keeps nothing (a recording renderer would copy every command): counts the commands and checks that
// they arrive in global-z order.
class CheckingRenderer : public Renderer {
  public:
    void beginFrame(const FrameInfo&) override {
        count = 0;
        lastZ = -1e30f;
    }
    void submit(const RenderCommand& command) override {
        const float z = std::visit([](const auto& c) { return c.globalZ; }, command);
        inOrder = inOrder && z >= lastZ;
        lastZ = z;
        ++count;
    }
    void endFrame() override {}
    std::size_t count = 0;
    float lastZ = 0;
    bool inOrder = true;
};

class FrameAllocationTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().setRenderer(&renderer);
    }
    void TearDown() override {
        Director::getInstance().reset();
        GraphicsTest::TearDown();
    }
    long allocationsOver(int frames) {
        const long before = allocation_counter::count();
        for (int i = 0; i < frames; ++i) {
            Director::getInstance().step(1.0f / 60);
        }
        return allocation_counter::count() - before;
    }
    Scene* scene = nullptr;
    CheckingRenderer renderer;
};

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    Node* board = Node::create();
    board->setPosition(180, 400);
    scene->addChild(board);
    board->runAction(RepeatForever::create(
        Spawn::create({RotateBy::create(2, 360),
                       Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})})));
    ClipNode* clip = ClipNode::create();
    clip->setContentSize({100, 100});
    board->addChild(clip);
    for (int i = 0; i < 12; ++i) {
        Sprite* s = Sprite::createFromFrame("turned.png");
        ASSERT_NE(s, nullptr);
        s->setPosition(static_cast<float>(i * 7), 0);
        if (i % 4 == 0) {
            s->setGlobalZOrder(2); // above the rest: the director orders this frame
        }
        s->setFlippedX(i == 5);
        (i < 6 ? board : static_cast<Node*>(clip))->addChild(s);
    }
    NineSliceSprite* panel = NineSliceSprite::createFromFrame("turned.png", {2, 2, 2, 2});
    ASSERT_NE(panel, nullptr);
    panel->setContentSize({60, 30});
    scene->addChild(panel);
    scene->addChild(ColorLayer::create(Color4B(0, 0, 0, 128), 50, 50), -1);
    Label* label = Label::createWithTtf("42", graphics_test::kFont, 20);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    TemporaryQuad* temporary = TemporaryQuad::create();
    scene->addChild(temporary);
    Node* mover = Node::create();
    scene->addChild(mover);
    std::array<double, 8> state{}; // a capture too large for the callback's own buffer
    mover->schedule(
        [mover, state](float dt) mutable {
            state[0] += dt;
            mover->setPosition(static_cast<float>(state[0]), 0);
        },
        0, "move");

    // The first frames make the buffers (command copies, the order, texture uploads, the label).
    Director::getInstance().step(0);
    Director::getInstance().step(1.0f / 60);
    const std::size_t commands = renderer.count;
    ASSERT_EQ(commands, 18u); // 12 sprites, a clip's two, the panel, the layer, the label, the quad

    // Moving, turning and drawing: only the temporary quad's own two vectors, frame after frame.
    EXPECT_EQ(allocationsOver(30), 30 * 2);
    EXPECT_EQ(renderer.count, commands);
    EXPECT_TRUE(renderer.inOrder);
    EXPECT_NE(mover->getPositionX(), 0);

    // Without the temporary quad and with nothing moving, an idle frame allocates nothing at all.
    scene->removeChild(temporary);
    mover->unscheduleAll();
    board->stopAllActions();
    // The first still frames make the description of the picture that later ones are compared with.
    for (int i = 0; i < 3; ++i) {
        Director::getInstance().step(1.0f / 60);
    }
    EXPECT_EQ(allocationsOver(30), 0);
    EXPECT_EQ(renderer.count, commands - 1);
}

} // namespace
