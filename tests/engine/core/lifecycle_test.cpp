#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

// Points at the running test's trace, since recorders are created deep inside the world and are
// not handed one. While it is null, hooks record nothing.
std::vector<std::string>* g_trace = nullptr;

// Writes one entry for each hook it receives. The id tells several recorders apart and is read
// when the hook fires, so changing it later changes the entries that follow.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    std::string id;
    bool destroySelfInUpdate = false;
    void awake() override { rec("awake"); }
    void onEnable() override { rec("enable"); }
    void start() override { rec("start"); }
    void update() override {
        rec("update");
        // The request comes after the update has been recorded, so the trace shows what else the
        // object still receives in that frame.
        if (destroySelfInUpdate) world().destroy(gameObject());
    }
    void fixedUpdate() override { rec("fixed"); }
    void lateUpdate() override { rec("late"); }
    void onDisable() override { rec("disable"); }
    void onDestroy() override { rec("destroy"); }

private:
    void rec(const char* what) {
        if (g_trace) g_trace->push_back(id + ":" + what);
    }
};

// TearDown clears the pointer before the members are destroyed, so hooks that run while the world
// is torn down do not write to the trace.
struct LifecycleTest : ::testing::Test {
    std::vector<std::string> trace;
    World world;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
};

TEST_F(LifecycleTest, FirstFrameRunsWakeEnableStartThenFixedUpdateLate) {
    auto& g = world.createObject("a");
    g.addComponent<Recorder>();
    // Adding a component to an active object wakes and enables it inside the call. Its start waits
    // for the next step, where it comes before the fixed update.
    EXPECT_EQ(trace, (std::vector<std::string>{"r:awake", "r:enable"}));
    trace.clear();
    world.step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"r:start", "r:fixed", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, TemplateCopyWakesAfterItsFieldsAreSet) {
    // The recipe builds the copy with waking held back. That is why the id set after addComponent
    // already appears in the awake entry; a component added directly would have woken under its
    // old id.
    Template t{"thing", [](World& w) -> GameObject& {
                   auto& g = w.createObject("thing");
                   auto& r = g.addComponent<Recorder>();
                   EXPECT_TRUE(g_trace->empty()) << "woke before the recipe finished";
                   r.id = "copy";
                   return g;
               }};
    auto& copy = world.instantiate(t, glm::vec3(1, 2, 3));
    EXPECT_EQ(trace, (std::vector<std::string>{"copy:awake", "copy:enable"}));
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, DeactivateAndDestroyRunDisableThenDestroyOnce) {
    auto& parent = world.createObject("p");
    auto& child = world.createObject("c", &parent.transform());
    child.addComponent<Recorder>("c");
    world.step(0.02);
    trace.clear();
    // Switching off the parent disables components on its children too, although the child's own
    // active flag is not touched.
    parent.setActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    trace.clear();
    world.step(0.02);
    EXPECT_TRUE(trace.empty()) << "an inactive object took part in the frame";
    parent.setActive(true);
    world.destroy(parent);  // outside a frame: at once
    // Reactivation gives enable without a second awake. The destroy then disables the component
    // before its destroy hook, and removing the parent takes the child with it.
    EXPECT_EQ(trace, (std::vector<std::string>{"c:enable", "c:disable", "c:destroy"}));
    EXPECT_EQ(world.find("c"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& a = world.createObject("a");
    auto& ra = a.addComponent<Recorder>("a");
    ra.destroySelfInUpdate = true;
    world.createObject("b").addComponent<Recorder>("b");
    world.step(0.02);
    // a asked to go during its update; b still updated and both late passes ran before a went.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:start",
                                               "b:start", "a:fixed", "b:fixed", "a:update", "b:update",
                                               "a:late", "b:late", "a:disable", "a:destroy"}));
    EXPECT_EQ(world.find("a"), nullptr);
}

// One destroy pass: children before parents and otherwise in the order the objects were made, then
// components destroyed alone. What a destroy hook asks for goes in the next pass, with its own hooks.
TEST_F(LifecycleTest, DestroyPassGoesChildrenFirstAndLeavesHookRequestsToTheNextPass) {
    // Asks for another object's removal from inside a destroy hook, that is, while a destroy pass
    // is already running.
    struct DestroyOnDestroy : Behaviour {
        GameObject* target = nullptr;
        void onDestroy() override { world().destroy(*target); }
    };
    struct AskOnce : Behaviour {
        std::function<void()> ask;
        // Taking the function out before calling it leaves ask empty, so one assignment leads to
        // one request.
        void update() override { std::exchange(ask, nullptr)(); }
    };
    auto& asker = world.createObject("asker").addComponent<AskOnce>();
    auto& x = world.createObject("x");
    x.setTag("Enemy");
    x.addComponent<Recorder>("x");
    auto& parent = world.createObject("p");
    parent.addComponent<Recorder>("p");
    auto& c2 = world.createObject("c2");  // made before its sibling, parented after
    c2.addComponent<Recorder>("c2");
    world.createObject("c1", &parent.transform()).addComponent<Recorder>("c1");
    // Now c1 comes first among the parent's children but c2 is the older object, which lets the
    // trace tell order of creation from order of parenting.
    c2.transform().setParent(&parent.transform(), false);
    c2.addComponent<DestroyOnDestroy>().target = &x;
    auto& y = world.createObject("y");
    auto& yr = y.addComponent<Recorder>("y");
    world.step(0.02);
    // Returns the disable and destroy entries since the last call and empties the trace, so each
    // check sees its own frame alone.
    auto goings = [&] {
        std::vector<std::string> out;
        for (const std::string& t : trace)
            if (t.ends_with(":disable") || t.ends_with(":destroy")) out.push_back(t);
        trace.clear();
        return out;
    };
    goings();
    asker.ask = [&] {
        world.destroy(parent);
        world.destroy(yr);
    };
    world.step(0.02);
    // Destroying a component alone disables it ahead of the pass, so y:disable leads although the
    // parent was asked for first, and y:destroy closes the list. No x entry appears, although c2's
    // hook has already asked for x to go.
    EXPECT_EQ(goings(), (std::vector<std::string>{"y:disable", "c2:disable", "c2:destroy", "c1:disable",
                                                  "c1:destroy", "p:disable", "p:destroy", "y:destroy"}));
    EXPECT_EQ(world.find("p"), nullptr);
    EXPECT_EQ(world.find("c1"), nullptr);
    // Only y's component was destroyed, so the object itself must remain.
    EXPECT_EQ(world.find("y"), &y);
    // Looks through the world's own list by address, so it tells whether the object still exists
    // there and does not depend on a lookup by name.
    const auto stays = [&](const GameObject& g) {
        return std::any_of(world.objects().begin(), world.objects().end(),
                           [&](const auto& o) { return o.get() == &g; });
    };
    ASSERT_TRUE(stays(x)) << "asked for by a hook: waits for the next pass";
    world.step(0.02);
    EXPECT_EQ(goings(), (std::vector<std::string>{"x:disable", "x:destroy"}));
    EXPECT_FALSE(stays(x));
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterADelayWaitsInScaledTime) {
    auto& g = world.createObject("timed");
    Ref<GameObject> ref(g);
    world.destroy(g, 1.0);
    for (int i = 0; i < 45; ++i) world.step(0.02);  // 0.9 s
    EXPECT_TRUE(ref);
    world.setTimeScale(0);
    for (int i = 0; i < 100; ++i) world.step(0.02);
    EXPECT_TRUE(ref) << "a delayed destroy ran while paused";
    world.setTimeScale(1);
    // Six more steps bring the scaled time from 0.9 s to 1.02 s, just past the delay. The 100
    // paused steps count for nothing. The Ref turns false once its object is gone, so it can be
    // tested here where a plain reference could not.
    for (int i = 0; i < 6; ++i) world.step(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void update() override {
            // Without this guard a new object would appear each frame and its entries would mix
            // into the second trace.
            if (done) return;
            done = true;
            world().createObject("spawned").addComponent<Recorder>("s");
        }
    };
    world.createObject("spawner").addComponent<Spawner>();
    world.step(0.02);
    // Waking happens inside addComponent even during a frame, but the new object takes no further
    // part in it, not even in the late pass.
    EXPECT_EQ(trace, (std::vector<std::string>{"s:awake", "s:enable"}));
    trace.clear();
    world.step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"s:start", "s:fixed", "s:update", "s:late"}));
}

TEST_F(LifecycleTest, MissingReferenceStopsOnlyThatCallback) {
    struct Broken : Behaviour {
        Ref<GameObject> target;
        int after = 0;
        void update() override {
            // Using an unassigned Ref abandons the callback here, so the counter below stays at 0.
            // The world logs the failure and carries on, which is why the other object still
            // updates in both frames.
            target->setActive(false);  // never assigned
            ++after;
        }
    };
    Log::Capture log;
    auto& broken = world.createObject("broken").addComponent<Broken>();
    world.createObject("fine").addComponent<Recorder>("fine");
    world.step(0.02);
    world.step(0.02);
    EXPECT_EQ(broken.after, 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fine:update"), 2);
    EXPECT_TRUE(log.contains("broken")) << "the error should name the object";
}

TEST_F(LifecycleTest, ComponentsSearchDepthFirstAndSkipInactiveUnlessAsked) {
    auto& root = world.createObject("root");
    auto& a = world.createObject("a", &root.transform());
    auto& b = world.createObject("b", &root.transform());
    world.createObject("a1", &a.transform()).addComponent<Recorder>("a1");
    b.addComponent<Recorder>("b");
    a.setActive(false);
    // Depth first, a1 comes before b, but its parent is inactive, so the plain search passes it
    // over. Passing true includes inactive objects and finds a1 first.
    EXPECT_EQ(root.getComponentInChildren<Recorder>()->id, "b");
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true)->id, "a1");
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true).size(), 2u);
    // The path lookup goes through the inactive a without needing a flag.
    EXPECT_EQ(root.transform().find("a/a1")->gameObject().name(), "a1");
}

// Switches another object when it is enabled or disabled: a switch inside a switch.
class Switcher : public Behaviour {
public:
    GameObject* other = nullptr;
    void onEnable() override {
        if (other) other->setActive(true);
    }
    void onDisable() override {
        if (other) other->setActive(false);
    }
};

TEST_F(LifecycleTest, ASwitchInsideASwitchRefreshesBothHierarchiesEveryTime) {
    auto& outer = world.createObject("outer");
    auto& inner = world.createObject("inner");
    auto& innerChild = world.createObject("innerChild", &inner.transform());
    outer.addComponent<Switcher>().other = &inner;
    outer.addComponent<Recorder>("o");
    world.createObject("outerChild", &outer.transform()).addComponent<Recorder>("oc");
    inner.addComponent<Recorder>("i");
    innerChild.addComponent<Recorder>("ic");
    world.step(1.0 / 60.0);
    for (int round = 0; round < 3; ++round) {
        trace.clear();
        outer.setActive(false);
        EXPECT_EQ(trace, (std::vector<std::string>{"i:disable", "ic:disable", "o:disable", "oc:disable"}))
            << "round " << round;
        EXPECT_FALSE(inner.activeSelf());
        trace.clear();
        outer.setActive(true);
        EXPECT_EQ(trace, (std::vector<std::string>{"i:enable", "ic:enable", "o:enable", "oc:enable"}))
            << "round " << round;
        EXPECT_TRUE(inner.activeSelf());
    }
}

}  // namespace

namespace {

TEST(SceneBuildTest, DestroyFromAwakeDuringASceneLoadWaitsForTheBuildToFinish) {
    struct SelfRemover : Behaviour {
        void awake() override { world().destroy(gameObject()); }
    };
    // Created after the object that removes itself, to show that the removal does not disturb the
    // waking of the rest of the scene.
    struct Neighbour : Behaviour {
        bool woke = false;
        void awake() override { woke = true; }
    };
    World world;
    Neighbour* neighbour = nullptr;
    world.scenes().add("s", 0, [&](World& w) {
        w.createObject("copy").addComponent<SelfRemover>();
        neighbour = &w.createObject("other").addComponent<Neighbour>();
    });
    world.loadScene("s");  // outside a frame: builds at once (ASan checks the removal)
    EXPECT_EQ(world.find("copy"), nullptr);
    ASSERT_NE(world.find("other"), nullptr);
    EXPECT_TRUE(neighbour->woke);
}

}  // namespace

namespace {

// The tag index follows retags and destroys, so per-frame readers never see a stale or freed object.
TEST(TagIndex, FollowsRetagsAndDestroysAndFindsTagsByPart) {
    engine::World world;
    engine::GameObject& car = world.createObject("car");
    engine::GameObject& bus = world.createObject("bus");
    engine::GameObject& sign = world.createObject("sign");
    car.setTag("trafficCar");
    bus.setTag("trafficCarBus");
    sign.setTag("Barrier");
    EXPECT_EQ(world.taggedObjects("trafficCar"), std::vector<engine::GameObject*>{&car});
    EXPECT_TRUE(world.taggedObjects("Untagged").empty());

    std::vector<engine::GameObject*> found;
    // Matches any tag that contains the text, so the bus is found here while the exact lookup
    // above returns the car alone. Both lists are sorted because the order of the matches is not
    // part of the check.
    world.collectTaggedContaining("trafficCar", found);
    std::sort(found.begin(), found.end());
    std::vector<engine::GameObject*> both{&car, &bus};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(found, both);

    sign.setTag("trafficCar");
    EXPECT_TRUE(world.taggedObjects("Barrier").empty());
    // Retagging moves the sign out of its old list and into the new one, so neither lookup needs a
    // frame to pass first.
    EXPECT_EQ(world.taggedObjects("trafficCar"), (std::vector<engine::GameObject*>{&car, &sign}));
    world.destroy(car);  // outside a frame: at once
    EXPECT_EQ(world.taggedObjects("trafficCar"), std::vector<engine::GameObject*>{&sign});
    sign.setTag("Untagged");
    EXPECT_TRUE(world.taggedObjects("trafficCar").empty());
}

// Readers keep what they collected while the tag version stays: it moves at every change of the
// index (a tag taken, changed or dropped, a tagged object freed) and at nothing else.
TEST(TagIndex, VersionMovesWithEveryChangeOfTheIndexOnly) {
    engine::World world;
    engine::GameObject& car = world.createObject("car");
    engine::GameObject& plain = world.createObject("plain");
    auto version = world.tagsVersion();
    auto changes = [&](const char* what, auto&& act) {
        act();
        EXPECT_NE(world.tagsVersion(), version) << what;
        version = world.tagsVersion();
    };
    auto keeps = [&](const char* what, auto&& act) {
        act();
        EXPECT_EQ(world.tagsVersion(), version) << what;
    };
    changes("tag taken", [&] { car.setTag("trafficCar"); });
    keeps("same tag again", [&] { car.setTag("trafficCar"); });
    keeps("untagged object freed", [&] { world.destroy(plain); });
    keeps("a frame", [&] { world.step(1.0 / 60.0); });
    changes("tag changed", [&] { car.setTag("Barrier"); });
    changes("tagged object freed", [&] { world.destroy(car); });
    engine::GameObject& coin = world.createObject("coin");
    changes("tag dropped", [&] {
        coin.setTag("coin");
        coin.setTag("Untagged");
    });
    // Another world's changes never land on a value this one had, so a reader keyed by the version
    // cannot mistake one world's lists for another's.
    engine::World other;
    other.createObject("car").setTag("trafficCar");
    EXPECT_GT(other.tagsVersion(), version);
}

}  // namespace

namespace {

struct Clock : engine::Service {
    int id = 0;
};
// Adds nothing of its own; it exists to be registered under its base type.
struct RadioClock : Clock {};

// Service lookups go through per-type slots shared by every World: each world still finds its own,
// a second service of a type replaces the first, and a service is found by the type it was added as.
TEST(ServiceSlots, EachWorldFindsItsOwnAndTheLatestOfAType) {
    engine::World a, b;
    EXPECT_EQ(a.findService<Clock>(), nullptr);
    a.addService(std::make_unique<Clock>()).id = 1;
    EXPECT_EQ(b.findService<Clock>(), nullptr);
    // The explicit type argument files the object under Clock. Lookup goes by that type and not by
    // the object's real class, so asking for RadioClock below finds nothing.
    b.addService<Clock>(std::make_unique<RadioClock>()).id = 2;
    a.addService(std::make_unique<Clock>()).id = 3;
    ASSERT_NE(a.findService<Clock>(), nullptr);
    // World a now holds its second clock, and b still has its own, so the replacement stayed
    // within one world.
    EXPECT_EQ(a.findService<Clock>()->id, 3);
    EXPECT_EQ(b.findService<Clock>()->id, 2);
    EXPECT_EQ(b.findService<RadioClock>(), nullptr);
}

// The World calls only the per-frame hooks a service's class defines, learnt as the empty defaults run.
// Whatever it learnt, a service added during a frame gets the rest of that frame's hooks, one that
// replaces another of its type gets the hooks the old one left empty, and one added as its base
// type keeps its own.
struct Counted : engine::Service {
    std::vector<std::string>* log = nullptr;
    std::string name;
};
struct UpdateOnly : Counted {
    void update(engine::World&) override { log->push_back(name + ".update"); }
};
struct LateOnly : Counted {
    void lateUpdate(engine::World&) override { log->push_back(name + ".lateUpdate"); }
};
struct AddsInUpdate : Counted {
    bool added = false;
    void update(engine::World& w) override {
        log->push_back(name + ".update");
        if (added) return;
        added = true;
        auto& late = w.addService(std::make_unique<UpdateOnly>());
        late.log = log;
        late.name = "added";
    }
};

TEST(ServiceHooks, LearntEmptyHooksNeverHideAServiceThatUsesThem) {
    engine::World world;
    std::vector<std::string> log;
    auto& first = world.addService<Counted>(std::make_unique<UpdateOnly>());
    first.log = &log;
    first.name = "a";
    auto& adder = world.addService(std::make_unique<AddsInUpdate>());
    adder.log = &log;
    adder.name = "b";
    world.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "added.update"}));

    log.clear();
    world.step(1.0 / 60.0);  // every list pruned by now
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "added.update"}));

    // Replaced in place under the type it was added as: the new class's hooks run, at its place.
    log.clear();
    auto& second = world.addService<Counted>(std::make_unique<LateOnly>());
    second.log = &log;
    second.name = "c";
    world.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"b.update", "added.update", "c.lateUpdate"}));

    log.clear();
    auto& third = world.addService<Counted>(std::make_unique<UpdateOnly>());
    third.log = &log;
    third.name = "d";
    world.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"d.update", "b.update", "added.update"}));
}

}  // namespace
