// Wired references: the wake check names each empty field once, and a use of an empty field stops
// only that callback, naming the field the same way.
#include "engine/core/wiring.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace widgets {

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

}  // namespace widgets

namespace {

using namespace engine;

TEST(Wiring, TheWakeCheckAndEachUseNameTheEmptyFieldByTypeAndName) {
    Log::Capture log;
    World world;
    widgets::Gauge* gauge = nullptr;
    {
        World::BuildScope scope(world);
        GameObject& g = world.createObject("Speedo");
        gauge = &g.addComponent<widgets::Gauge>();
        gauge->needle = world.createObject("Needle");
    }
    EXPECT_FALSE(gauge->complete);
    EXPECT_EQ(log.count("Error in 'Speedo' (awake): Gauge.dial is not wired"), 1);
    EXPECT_FALSE(log.contains("Gauge.needle"));

    world.step(0.02);
    EXPECT_EQ(gauge->updates, 0) << "the use of the empty field stopped the update";
    EXPECT_TRUE(log.contains("missing reference: Gauge.dial"));

    gauge->dial = world.createObject("Dial");
    world.step(0.02);
    EXPECT_EQ(gauge->updates, 1);
}

}  // namespace
