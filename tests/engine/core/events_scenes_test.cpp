/*
 * Exercises three parts of the engine core: events, random numbers and scene loading. The event
 * tests record handler numbers in a vector, so one comparison proves both who ran and in what
 * order, including when handlers change the list during a raise. The random tests pin range edges
 * and the separation between a world's two generators. The scene tests share a fixture that
 * registers two scenes, and they step the world to see when a requested load takes effect.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

TEST(EventTest, HandlersRunInOrderAddedAndRemovalDuringRaiseIsSafe) {
    Event<const void*> e;
    std::vector<int> order;
    int ownerA = 0, ownerB = 0, ownerC = 0;
    e.raise(nullptr);  // no handler: nothing happens
    e.add(&ownerA, [&](const void*, const EventArgs&) {
        order.push_back(1);
        e.remove(&ownerB);  // B is removed before its turn
    });
    e.add(&ownerB, [&](const void*, const EventArgs&) { order.push_back(2); });
    e.add(&ownerC, [&](const void*, const EventArgs&) {
        order.push_back(3);
        e.remove(&ownerC);  // removing the running handler
        // A handler added during a raise waits for the next one, so the first raise gives 1, 3 and
        // the second 1, 4. Reusing the same owner key straight after the removal is allowed, and
        // leaves A and the new C handler as the two that are counted.
        e.add(&ownerC, [&](const void*, const EventArgs&) { order.push_back(4); });
    });
    e.raise(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    order.clear();
    e.raise(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
    EXPECT_EQ(e.handlerCount(), 2u);
}

TEST(EventTest, ASubscriptionRemovesItsOwnHandlerWhenResetMovedOverOrGone) {
    Event<const void*> e;
    std::vector<int> order;
    // Each handler copies n, because it outlives the call to push, but refers to the shared order
    // vector.
    auto push = [&](int n) { return [&order, n](const void*, const EventArgs&) { order.push_back(n); }; };
    Subscription first = e.subscribe(push(1));
    Subscription second;
    {
        Subscription scoped = e.subscribe(push(2));
        // Moving into second hands it the registration, so handler 3 survives the end of this
        // scope while handler 2 does not.
        second = e.subscribe(push(3));
        e.raise(nullptr);
    }  // the scoped one goes with its scope
    e.raise(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));

    // Resetting during a raise skips the handler from then on, like remove().
    order.clear();
    // Declared before it is assigned so that the handler can capture it by reference and drop its
    // own registration while running.
    Subscription self;
    self = e.subscribe([&](const void*, const EventArgs&) {
        order.push_back(4);
        second.reset();
        self.reset();
    });
    e.raise(nullptr);
    e.raise(nullptr);
    // The first raise still reaches 1 and 3 before handler 4 removes 3 and itself. The second
    // finds just 1.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 1}));
    Subscription moved = std::move(first);
    EXPECT_FALSE(first);
    first.reset();  // an empty one removes nothing
    EXPECT_EQ(e.handlerCount(), 1u);
    // Assigning an empty subscription over a live one removes the handler that the old value held.
    moved = Subscription();
    EXPECT_FALSE(e.hasHandlers());
}

// A crowd leaving at once (a coin group going) while others join: the right ones stay, in order, and a
// removed handler lets go of what it holds at once, not at some later sweep.
TEST(EventTest, ACrowdOfSubscriptionsComingAndGoingKeepsTheRightHandlersInOrder) {
    Event<const void*> e;
    std::vector<int> order;
    // The use count shows how many handlers still exist: 40 captured copies plus this local make
    // 41, and 20 removals must bring it to 21 without a raise in between.
    auto held = std::make_shared<int>(0);
    std::vector<Subscription> subs;
    for (int i = 0; i < 40; ++i)
        subs.push_back(e.subscribe([&order, i, held](const void*, const EventArgs&) { order.push_back(i); }));
    for (int i = 0; i < 40; i += 2) subs[static_cast<size_t>(i)].reset();  // every even one leaves
    EXPECT_EQ(held.use_count(), 21);
    for (int i = 40; i < 44; ++i)
        subs.push_back(e.subscribe([&order, i](const void*, const EventArgs&) { order.push_back(i); }));
    for (int i = 1; i < 30; i += 2) subs[static_cast<size_t>(i)].reset();  // most odd ones follow
    subs[41].reset();
    e.raise(nullptr);
    // The odd numbers 1 to 29 have gone, which leaves five from the first crowd, and 41 has gone
    // from the late joiners. That makes eight, still in the order they were added.
    EXPECT_EQ(order, (std::vector<int>{31, 33, 35, 37, 39, 40, 42, 43}));
    EXPECT_EQ(e.handlerCount(), 8u);
    subs.clear();
    EXPECT_FALSE(e.hasHandlers());
    EXPECT_EQ(held.use_count(), 1);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperEndAndCollapsesEmptyRanges) {
    Random r(42);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 4000; ++i) {
        const int v = r.range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        ++seen[static_cast<size_t>(v)];
    }
    // Three values share 4000 draws, about 1333 each, so 1100 leaves room for chance while still
    // catching a skewed range. The fixed seed makes the result repeatable.
    for (int v = 1; v < 4; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 1100);
    EXPECT_EQ(r.range(1, 2), 1);
    EXPECT_EQ(r.range(5, 5), 5);
    // When the upper end is not above the lower one, the lower end is returned.
    EXPECT_EQ(r.range(7, 3), 7);
    Random a(9), b(9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(-100, 100), b.range(-100, 100));
}

TEST(RandomTest, SceneryDrawsNeverShiftTheWorldsOwnSequenceAndFollowTheSeed) {
    World plain(5), withScenery(5), other(6);
    // Fifty extra scenery draws in one of two worlds with the same seed must leave their main
    // sequences equal, otherwise decoration would change what happens in the game.
    for (int i = 0; i < 50; ++i) withScenery.sceneryRandom().next();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(plain.random().next(), withScenery.random().next());
    World again(5);
    EXPECT_EQ(World(5).sceneryRandom().next(), again.sceneryRandom().next());
    EXPECT_NE(World(5).sceneryRandom().next(), other.sceneryRandom().next());
    EXPECT_NE(World(5).sceneryRandom().next(), World(5).random().next());
}

// Registers the scenes afresh for each test. The numbers 1 and 3 are the scenes' own indices, not
// their positions in the order of registration.
struct SceneTest : ::testing::Test {
    World world;
    int builds = 0;
    void SetUp() override {
        world.scenes().add("MainMenu", 1, [this](World& w) {
            ++builds;
            w.createObject("menuThing");
        });
        world.scenes().add("highWayGameplay", 3, [](World& w) { w.createObject("road"); });
    }
};

TEST_F(SceneTest, NamesIgnoreCaseAndUnknownNamesChangeNothing) {
    ASSERT_TRUE(world.loadScene("mainMenu"));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    // Captures the log from here on, so the test can check that the failed load names the scene it
    // was asked for.
    Log::Capture log;
    EXPECT_FALSE(world.loadScene("Nowhere"));
    EXPECT_TRUE(log.contains("Nowhere"));
    world.step(0.02);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.find("menuThing"), nullptr);
}

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    world.loadScene(1);
    auto& keeper = world.createObject("AdmobBanner");
    world.dontDestroyOnLoad(keeper);
    struct Loader : Behaviour {
        void update() override {
            world().loadScene("highWayGameplay");
            stillHere = world().find("menuThing") != nullptr;
        }
        bool stillHere = false;
    };
    auto& l = world.find("menuThing")->addComponent<Loader>();
    bool sawOldScene = false;
    world.step(0.02);
    sawOldScene = world.find("menuThing") == nullptr;
    (void)l;
    EXPECT_TRUE(sawOldScene);
    EXPECT_NE(world.find("road"), nullptr);
    EXPECT_NE(world.find("AdmobBanner"), nullptr);
    // Exactly zero, because the load comes after this frame's time has been counted. A load
    // earlier in the step would leave 0.02 here.
    EXPECT_EQ(world.time().timeSinceLevelLoad, 0.0);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
    world.loadScene(1);
    auto op = world.loadSceneAsync("HIGHWAYGAMEPLAY");
    ASSERT_TRUE(op);
    // Holds the finished load back: progress stops at 0.9 and the old scene stays active however
    // many frames pass. Once this is true again, a single step completes the switch.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) world.step(0.02);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeSceneIndex(), 1);
    op->allowSceneActivation = true;
    world.step(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.activeSceneIndex(), 3);
}

TEST_F(SceneTest, TimeSinceLevelLoadIsScaledTime) {
    world.loadScene(1);
    for (int i = 0; i < 50; ++i) world.step(0.02);
    world.setTimeScale(0);
    for (int i = 0; i < 50; ++i) world.step(0.02);
    // The first 50 steps of 0.02 s add up to 1 s, and the 50 at time scale 0 add nothing.
    EXPECT_NEAR(world.time().timeSinceLevelLoad, 1.0, 1e-6);
}

}  // namespace
