// Wired references: the wake check names each empty field once, and a use of an empty field stops
// only that callback, naming the field the same way.
#include "engine/core/wiring.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace widgets {

// The two references are used in a fixed order, so an empty dial still lets the needle be used
// first. updates rises only after both uses have succeeded, which makes it the proof that a
// callback ran to its end.
struct Gauge : engine::Behaviour {
    engine::Ref<engine::GameObject> needle;
    engine::Ref<engine::GameObject> dial;
    int updates = 0;
    bool complete = false;
    void awake() override { complete = engine::checkWired(*this, {WIRED_FIELD(needle), WIRED_FIELD(dial)}); }
    void update() override {
        WIRED(needle).setActive(true);
        WIRED(dial).setActive(true);
        ++updates;
    }
};

// A wired list of lights and a table of levels, reached by index.
struct Rack : engine::Behaviour {
    std::vector<engine::Ref<engine::GameObject>> lights;
    std::vector<float> levels;
    // Written last in light, so a value of -1 after a call means one of the two element uses threw
    // before the end.
    int lit = -1;
    bool complete = false;
    void awake() override {
        complete = engine::checkWired(*this, {WIRED_FIELD(lights), WIRED_FIELD(levels)});
    }
    void light(int i) {
        // lights is indexed before levels, so an index bad for both is reported against lights,
        // and levels is left untouched.
        WIRED_AT(lights, i).setActive(true);
        WIRED_AT(levels, i) = 1.0f;
        lit = i;
    }
};

}  // namespace widgets

namespace {

using namespace engine;

TEST(Wiring, TheWakeCheckAndEachUseNameTheEmptyFieldByTypeAndName) {
    Log::Capture log;
    World world;
    widgets::Gauge* gauge = nullptr;
    {
        // awake must wait for the end of this scope: the needle is assigned after addComponent,
        // yet the check must not report it.
        World::BuildScope scope(world);
        GameObject& g = world.createObject("Speedo");
        gauge = &g.addComponent<widgets::Gauge>();
        gauge->needle = world.createObject("Needle");
    }
    EXPECT_FALSE(gauge->complete);
    EXPECT_EQ(log.count("Error in 'Speedo' (awake): Gauge.dial is not wired"), 1);
    EXPECT_FALSE(log.contains("Gauge.needle"));

    // The needle passes, then the empty dial throws before the counter is reached. The error ends
    // up in the log and does not escape from step.
    world.step(0.02);
    EXPECT_EQ(gauge->updates, 0) << "the use of the empty field stopped the update";
    EXPECT_TRUE(log.contains("missing reference: Gauge.dial"));

    // Filling the field after awake is enough, since the earlier failure did not disable the
    // component and the next update reads the reference again.
    gauge->dial = world.createObject("Dial");
    world.step(0.02);
    EXPECT_EQ(gauge->updates, 1);
}

}  // namespace

namespace {

using namespace engine;

TEST(Wiring, AListIsWiredWhenNotEmptyAndItsElementsAreNamedByTypeFieldAndIndex) {
    Log::Capture log;
    World world;
    widgets::Rack* rack = nullptr;
    {
        World::BuildScope scope(world);
        rack = &world.createObject("Rack").addComponent<widgets::Rack>();
        rack->levels = {0.0f, 0.0f};
    }
    EXPECT_FALSE(rack->complete);
    EXPECT_EQ(log.count("Error in 'Rack' (awake): Rack.lights is not wired"), 1);
    EXPECT_FALSE(log.contains("Rack.levels"));

    GameObject& lamp = world.createObject("Lamp");
    // Switched off first, so that finding it active at the end proves light(1) reached it.
    lamp.setActive(false);
    // The list now has two elements with the first one empty, so index 0 is in range but missing,
    // while 2 and -1 are out of range.
    rack->lights = {Ref<GameObject>(), Ref<GameObject>(lamp)};
    const struct {
        int index;
        const char* error;  // nullptr: lit
    } cases[] = {{2, "index 2 out of range: Rack.lights"},
                 {-1, "index -1 out of range: Rack.lights"},
                 {0, "missing reference: Rack.lights[0]"},
                 {1, nullptr}};
    for (const auto& c : cases) {
        rack->lit = -1;
        try {
            rack->light(c.index);
            // Reached only when light returned normally, so a case that expects an error fails
            // here if nothing was thrown.
            EXPECT_EQ(c.error, nullptr) << c.index;
        } catch (const MissingReference& e) {
            ASSERT_NE(c.error, nullptr) << c.index << ": " << e.what();
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(rack->lit, c.error ? -1 : c.index);
    }
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_EQ(rack->levels[1], 1.0f) << "a plain list gives the element itself";
}

}  // namespace
