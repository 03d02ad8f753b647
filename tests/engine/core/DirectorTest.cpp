#include "CoreFixture.h"
#include "engine/base/MainQueue.h"
#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using coretest::CoreTest;

namespace {

// One row of the fit table: a frame in pixels and what the 375 by 812 design must become in it.
// The visible size and origin are in world units, and scale is pixels per world unit.
struct FitCase {
    Size frame;
    Size visible;
    Vec2 origin;
    float scale;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.frame.width << "x" << c.frame.height;
}

// A node that submits one untextured quad carrying its tag in the red channel.
class Marker : public Node {
  public:
    // Tags should stay within 0 to 255, because draw() narrows them to one colour byte and
    // drawnTags() could not tell 1 from 257.
    static Marker* make(int tag, float globalZ = 0) {
        auto* m = createObject<Marker>();
        m->setTag(tag);
        m->setGlobalZOrder(globalZ);
        m->setContentSize({1, 1});
        return m;
    }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override {
        TrianglesCommand cmd;
        Color4B color(static_cast<uint8_t>(getTag()), 0, 0, getDisplayedOpacity());
        // The first vertex is the node's own origin and the second lies one unit to its right. The
        // drawing test relies on this order when it looks up a vertex by index.
        for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
            cmd.vertices.push_back({toWorld.apply(p), {}, color});
        }
        cmd.indices = {0, 1, 2};
        // The command carries the global z itself, since that is what lets a node be drawn outside
        // its place in the tree.
        cmd.globalZ = getGlobalZOrder();
        renderer.submit(cmd);
    }
};

// Gives the tags in the order in which the renderer lists its triangles, so comparing the result
// with a list checks the drawing order and the number of nodes at once.
std::vector<int> drawnTags(const RecordingRenderer& r) {
    std::vector<int> out;
    for (const auto* t : r.triangles()) {
        out.push_back(t->vertices[0].color.r);
    }
    return out;
}

// Logs its entering, leaving and destruction under its name. It keeps a bare pointer to the log,
// so the log has to outlive the scene, including any time the scene spends waiting in the
// autorelease pool.
class RecordingScene : public Scene {
  public:
    static RecordingScene* make(std::string name, std::vector<std::string>* log) {
        auto* s = createObject<RecordingScene>();
        s->name = std::move(name);
        s->log = log;
        return s;
    }
    // Entering, the scene is already the running one (it may show its modal nodes); leaving, no
    // scene runs, so nothing can be shown into a scene on its way out.
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter");
        EXPECT_EQ(Director::getInstance().getRunningScene(), this);
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + " exit");
        EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    }
    ~RecordingScene() override {
        // The pointer is null until make() has set it, so a scene destroyed before then writes
        // nothing.
        if (log != nullptr) {
            log->push_back(name + " destroyed");
        }
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
};

// Simulates nothing and only logs each step's length, cut to whole milliseconds: a step of 0.25 /
// 3 s is 83.33 ms and is logged as "physics 83".
class CountingPhysics : public PhysicsStepper {
  public:
    explicit CountingPhysics(std::vector<std::string>* log) : log_(log) {}
    void step(float dt) override {
        log_->push_back("physics " + std::to_string(static_cast<int>(dt * 1000)));
    }
    PhysicsWorld* world() override { return nullptr; }

  private:
    std::vector<std::string>* log_;
};

} // namespace

class NoBorderFit : public CoreTest, public ::testing::WithParamInterface<FitCase> {};

// The scale is the larger of the two ratios frame / design, so the design covers the whole frame,
// and what sticks out is cropped by equal amounts on both sides. The tolerances allow for the
// rounded decimals in the table.
TEST_P(NoBorderFit, CoversTheFrameAndCropsEvenly) {
    const FitCase c = GetParam();
    director().setDesignResolution({375, 812});
    director().setFrameSize(c.frame);
    EXPECT_NEAR(director().getFrameScale(), c.scale, 1e-4);
    EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 1e-2);
    EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 1e-2);
    EXPECT_NEAR(director().getVisibleOrigin().x, c.origin.x, 1e-2);
    EXPECT_NEAR(director().getVisibleOrigin().y, c.origin.y, 1e-2);
    FrameInfo info = director().frameInfo();
    EXPECT_EQ(info.framePixels, c.frame);
    // The visible rectangle fills the frame exactly.
    EXPECT_NEAR(info.visibleSize.width * info.scale, c.frame.width, 1e-2);
    EXPECT_NEAR(info.visibleSize.height * info.scale, c.frame.height, 1e-2);
    // The frame's corners are the visible rectangle's (pixels y down, world y up).
    Vec2 topLeft = director().pixelToWorld({0, 0});
    Vec2 bottomRight = director().pixelToWorld({c.frame.width, c.frame.height});
    EXPECT_NEAR(topLeft.x, c.origin.x, 1e-2);
    EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-2);
    EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 1e-2);
    EXPECT_NEAR(bottomRight.y, c.origin.y, 1e-2);
    // The point goes from pixels to world and back, so an error in just one of the two conversions
    // shows up even where the corners happen to agree.
    Vec2 back = director().worldToPixel(director().pixelToWorld({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-2);
    EXPECT_NEAR(back.y, 456, 1e-2);
}

// Second row worked through: 720 / 375 = 1.92 beats 1280 / 812 = 1.576, so the scale is 1.92. The
// visible height is 1280 / 1.92 = 666.67 of 812, and half of the missing 145.33 is the origin's y,
// 72.67. In the third row 2340 / 812 = 2.8818 narrowly beats 1080 / 375 = 2.88, so a sliver of
// 0.1154 is cropped from each side.
INSTANTIATE_TEST_SUITE_P(
    Frames, NoBorderFit,
    ::testing::Values(FitCase{{375, 812}, {375, 812}, {0, 0}, 1},
                      // Wider than the design: the width decides, top and bottom are cropped.
                      FitCase{{720, 1280}, {375, 666.6667f}, {0, 72.6667f}, 1.92f},
                      // Taller: the height decides, the sides are cropped.
                      FitCase{{1080, 2340}, {374.7692f, 812}, {0.1154f, 0}, 2.881773f},
                      FitCase{{1125, 2436}, {375, 812}, {0, 0}, 3}));

// A refused value must leave the earlier setting in place, not clamp it. One bad side is enough to
// refuse a whole size, as in 0 by 100 or -1 by 5.
TEST_F(CoreTest, DirectorKeepsItsSettingsAndRefusesNonsense) {
    director().setFrameSize({0, 100});
    director().setDesignResolution({-1, 5});
    director().setContentScaleFactor(0);
    director().setFrameInterval(-1);
    EXPECT_EQ(director().getFrameSize(), Size(375, 812));
    EXPECT_EQ(director().getDesignResolution(), Size(375, 812));
    EXPECT_EQ(director().getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(director().getFrameInterval(), 1.0 / 60);
    director().setContentScaleFactor(768.0f / 812);
    director().setFrameInterval(1.0 / 30);
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 768.0f / 812);
    EXPECT_DOUBLE_EQ(director().getFrameInterval(), 1.0 / 30);
    EXPECT_EQ(scene->getContentSize(), Size(375, 812));
}

TEST_F(CoreTest, ReplaceSceneAtOnceOldLeavesThenNewEnters) {
    std::vector<std::string> log;
    // Takes the fixture's scene off the director, so that only the recording scenes take part from
    // here on.
    director().reset();
    RecordingScene* a = RecordingScene::make("A", &log);
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), a);
    bool fired = false;
    a->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { fired = true; })}));
    RecordingScene* b = RecordingScene::make("B", &log);
    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "B enter"}));
    // Reading a is still valid here, although the director has let go of it: it is destroyed only
    // when the pool drains at the end of the next step.
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    run(1); // the old scene goes with the frame's pool
    EXPECT_EQ(log.back(), "A destroyed");
    // 90 frames are 1.5 s, well past the 1 s delay, so the callback would have fired by now had it
    // survived the scene.
    run(90);
    EXPECT_FALSE(fired);
    // The fixture's TearDown runs after this body has returned and the log is gone. Reset and
    // drain therefore happen here, while B's exit and destruction can still be logged.
    director().reset(); // B goes while the log still exists
    AutoreleasePool::current().drain();
}

TEST_F(CoreTest, SceneMayReplaceItselfFromItsOwnCallback) {
    std::vector<std::string> log;
    director().reset();
    RecordingScene* a = RecordingScene::make("A", &log);
    director().runWithScene(a);
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::createWithNode([&](Node* self) {
                                       director().replaceScene(RecordingScene::make("B", &log));
                                       // The lambda uses self after its scene has been replaced.
                                       // That works because the old scene lives until the pool
                                       // drains, which is why "left" comes before "A destroyed" in
                                       // the log.
                                       log.push_back(self->isRunning() ? "still running" : "left");
                                   })}));
    run(10);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "B enter", "left", "A destroyed"}));
    director().reset();
    AutoreleasePool::current().drain();
}

TEST_F(CoreTest, StoppedFrameLoopAdvancesNothingAndResumesWhereItWas) {
    Node* n = Marker::make(1); // it draws, so each frame it moves in is drawn
    scene->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    int ticks = 0;
    // An interval of 0 ticks once per frame, so the tick count equals the number of frames that
    // really advanced.
    n->schedule([&](float) { ++ticks; }, 0, "tick");
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    run(30);
    EXPECT_EQ(renderer.framesDrawn(), 30);
    director().stopFrameLoop();
    EXPECT_FALSE(director().isFrameLoopRunning());
    bool posted = false;
    MainQueue::shared().post([&] { posted = true; });
    run(100);
    // The move covers 60 units in 60 frames, so 30 frames leave it at 30. The 100 stopped frames
    // must add nothing here, nor be caught up after the restart.
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(renderer.framesDrawn(), 30);
    EXPECT_TRUE(posted); // server work is not paused with the frame loop
    director().startFrameLoop();
    run(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(renderer.framesDrawn(), 60);
}

// A frame that would draw the picture already drawn is not handed to the renderer; anything that
// changes what is drawn (movement, opacity, a texture's pixels, a clip, the frame) or a request to
// redraw brings the drawing back.
TEST_F(CoreTest, StillFramesAreNotDrawn) {
    Marker* m = Marker::make(1);
    scene->addChild(m);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    run(1);
    ASSERT_EQ(renderer.framesDrawn(), 1);
    EXPECT_TRUE(director().wasFrameDrawn());
    run(5);
    EXPECT_EQ(renderer.framesDrawn(), 1);
    EXPECT_FALSE(director().wasFrameDrawn());
    EXPECT_EQ(director().getStillFrameCount(), 5u);
    EXPECT_EQ(drawnTags(renderer), std::vector<int>{1}); // the recording still shows the last picture

    struct Change {
        const char* what;
        std::function<void()> change;
    };
    // The rows run in turn on the same scene and their effects add up, so each one has to change
    // the state left by the rows before it. A new row that sets a value already in force would
    // draw nothing and fail.
    const std::vector<Change> changes{
        {"a move",
         [&] {
             m->setPosition(m->getPosition() + Vec2{0.5f, 0});
         }},
        {"an opacity", [&] { m->setOpacity(100); }},
        {"a new child", [&] { scene->addChild(Marker::make(2)); }},
        {"an order", [&] { m->setGlobalZOrder(5); }},
        {"the frame",
         [&] {
             // Exactly twice the default frame, so the visible world area stays the same and only
             // the frame and its scale change.
             director().setFrameSize({750, 1624});
         }},
        {"a redraw asked for", [&] { director().setNeedsRedraw(); }},
        {"another renderer", [&] { director().setRenderer(nullptr), director().setRenderer(&renderer); }},
    };
    for (const Change& c : changes) {
        const int before = renderer.framesDrawn();
        c.change();
        run(1);
        EXPECT_EQ(renderer.framesDrawn(), before + 1) << c.what;
        run(3);
        EXPECT_EQ(renderer.framesDrawn(), before + 1) << c.what << ": then still again";
    }
    // While an action runs every frame is drawn; the first frame after it is drawn once more (the
    // frames in motion are not kept for comparing), then the screen is still.
    m->runAction(MoveBy::create(0.1f, {6, 0}));
    const int before = renderer.framesDrawn();
    // 0.1 s is six frames, all of them in motion. The next six add only one drawing, hence seven
    // in all.
    run(6);
    EXPECT_EQ(renderer.framesDrawn(), before + 6);
    run(6);
    EXPECT_EQ(renderer.framesDrawn(), before + 7);
    director().setRenderer(nullptr);
}

TEST_F(CoreTest, FrameStepOrder) {
    std::vector<std::string> log;
    director().reset();
    Scene* s = Scene::create();
    s->setPhysicsStepper(std::make_unique<CountingPhysics>(&log));
    director().runWithScene(s);
    // Only the address matters, as the key under which the scheduler files the timer. The value is
    // never read.
    int owner;
    MainQueue::shared().post([&] { log.push_back("main queue"); });
    director().getScheduler().schedule(
        &owner, "t", [&](float) { log.push_back("scheduler"); }, 0, 1);
    s->runAction(CallFunc::create([&] { log.push_back("action"); }));
    // Shows when the step drains the autorelease pool: once autorelease() has handed over its only
    // reference, the drain destroys it and the destructor logs.
    struct Probe : Ref {
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        ~Probe() override { log->push_back("autorelease"); }
        std::vector<std::string>* log;
    };
    (new Probe(&log))->autorelease();
    struct DrawProbe : Renderer {
        std::vector<std::string>* log = nullptr;
        void beginFrame(const FrameInfo&) override { log->push_back("draw"); }
        void submit(const RenderCommand&) override {}
        void endFrame() override {}
    } renderer;
    renderer.log = &log;
    director().setRenderer(&renderer);
    director().step(0.016f);
    // Work posted to the main queue runs before timers and actions, so these see its effects in
    // the same frame. The pool is drained before drawing, so an object that only the pool kept
    // alive is gone by the time the frame is drawn.
    EXPECT_EQ(log, (std::vector<std::string>{"main queue", "scheduler", "action", "physics 16", "autorelease",
                                             "draw"}));
    director().setRenderer(nullptr);
}

TEST_F(CoreTest, APhysicsSubStepAdvancesActionsAndPhysicsTogether) {
    std::vector<std::string> log;
    director().reset();
    Scene* s = Scene::create();
    s->setPhysicsStepper(std::make_unique<CountingPhysics>(&log));
    // This is an upper limit, not a fixed length: 0.25 / 0.1 = 2.5 is rounded up to three equal
    // parts. The scheduler is outside the split and gets the whole 250 ms once.
    s->setPhysicsSubStep(0.1f);
    director().runWithScene(s);
    Node* n = Node::create();
    s->addChild(n);
    n->runAction(MoveBy::create(1.0f, {100, 0}));
    int owner;
    director().getScheduler().schedule(
        &owner, "t",
        [&](float dt) { log.push_back("scheduler " + std::to_string(static_cast<int>(dt * 1000))); }, 0);
    director().step(0.25f); // three sub-steps of 83 ms
    EXPECT_EQ(log, (std::vector<std::string>{"scheduler 250", "physics 83", "physics 83", "physics 83"}));
    // The parts must add up to the full step: 100 units per second for 0.25 s is 25.
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    log.clear();
    director().step(0.05f); // shorter than the sub-step: one step
    EXPECT_EQ(log, (std::vector<std::string>{"scheduler 50", "physics 50"}));
    // Unlike the director's setters, which keep the old value, this one turns a negative value
    // into 0.
    s->setPhysicsSubStep(-1);
    EXPECT_EQ(s->getPhysicsSubStep(), 0);
}

TEST_F(CoreTest, DrawingFollowsTheTreeThenGlobalZStably) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Marker* parent = Marker::make(1);
    scene->addChild(parent);
    parent->addChild(Marker::make(2), -1); // before its parent
    parent->addChild(Marker::make(3), 0);
    parent->addChild(Marker::make(4), 0);
    scene->addChild(Marker::make(5, 10), -5); // drawn first by the tree, last by global z
    scene->addChild(Marker::make(6, -1), 0);
    Marker* hidden = Marker::make(7);
    hidden->addChild(Marker::make(8));
    hidden->setVisible(false);
    scene->addChild(hidden);
    run(1);
    // Sorted by global z: 6 at -1, then the nodes at 0 in tree order, then 5 at 10. Within the
    // tree 2 precedes its parent 1 because of its negative local z, and 3 and 4 keep the order in
    // which they were added. Hiding 7 hides its child 8 as well.
    EXPECT_EQ(drawnTags(renderer), (std::vector<int>{6, 2, 1, 3, 4, 5}));
    // Vertices arrive in world space, opacity as alpha.
    parent->setPosition(100, 50);
    parent->setOpacity(128);
    run(1);
    const auto tris = renderer.triangles();
    ASSERT_EQ(tris.size(), 6u);
    // Index 2 is the parent, third in the order above. Its second vertex is (1, 0) locally, so at
    // (100, 50) it lands on (101, 50).
    EXPECT_EQ(tris[2]->vertices[1].position, Vec2(101, 50));
    EXPECT_EQ(tris[2]->vertices[0].color.a, 128);
    EXPECT_EQ(renderer.frame().scale, 1);
}

TEST_F(CoreTest, ScenesWithPhysicsNeedAnInstalledModule) {
    // The factory is static and outlives a single test, so the test first clears it to get a known
    // start.
    Scene::setPhysicsFactory(nullptr);
    EXPECT_EQ(Scene::createWithPhysics(), nullptr);
    std::vector<std::string> log;
    Scene::setPhysicsFactory([&](Scene&) { return std::make_unique<CountingPhysics>(&log); });
    Scene* s = Scene::createWithPhysics();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->getPhysicsStepper(), nullptr);
    director().replaceScene(s);
    run(2, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"physics 500", "physics 500"}));
    // The factory captures the local log by reference, so it must not stay installed once this
    // test has returned.
    Scene::setPhysicsFactory(nullptr);
}

TEST_F(CoreTest, ASubclassWhoseInitAsksForPhysicsDoesNotRecurse) {
    // A game scene that builds itself in init() and wants a physics world there.
    struct PlayScene : Scene {
        int inits = 0;
        // createObject calls this override, which in turn calls initWithPhysics(). If that went
        // through the virtual init() again, the two would call each other without end; a count of
        // 1 shows that it does not.
        bool init() override {
            ++inits;
            return initWithPhysics();
        }
    };
    std::vector<std::string> log;
    Scene::setPhysicsFactory([&](Scene&) { return std::make_unique<CountingPhysics>(&log); });
    // This local hides the fixture's member of the same name, so the checks below are about the
    // new scene.
    auto* scene = createObject<PlayScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->inits, 1);
    EXPECT_NE(scene->getPhysicsStepper(), nullptr);
    // The ordinary scene set-up must have run too, not just the physics part.
    EXPECT_EQ(scene->getContentSize(), director().getDesignResolution());
    Scene::setPhysicsFactory(nullptr);
}

// Puts something into each area first (an action, an update, a listener, a stopped loop, an odd
// frame size), so that the checks after the reset cannot pass merely because there was nothing to
// drop.
TEST_F(CoreTest, ResetDropsEverything) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(RotateBy::create(1, 1)));
    int owner;
    director().getScheduler().scheduleUpdate(&owner, [](float) {});
    director().getEventDispatcher().addCustomListener("e", [](CustomEvent&) {});
    director().stopFrameLoop();
    director().setFrameSize({100, 100});
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getActionManager().getNumberOfTargets(), 0u);
    EXPECT_FALSE(director().getScheduler().isUpdateScheduled(&owner));
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    EXPECT_TRUE(director().isFrameLoopRunning());
    EXPECT_EQ(director().getFrameSize(), Size(375, 812));
    run(1); // a step without a scene is harmless
}
