/*
 * Builds traffic vehicles in a headless world, steps it in fixed frames and checks how they drive,
 * change lane, stop and disappear. The fixture's helpers create the vehicles, obstacles and
 * camera, and the tests then read back transforms and components. The bike's position is static
 * state that outlives a world, so it is zeroed around each test. Where a vehicle may be destroyed,
 * an engine::Ref is taken before stepping, and the plain reference is used only while that Ref
 * still holds.
 */
#include "game/world/traffic_car.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/player_bike_control.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct TrafficCarTest : ::testing::Test {
    testsupport::HeadlessWorld h;

    void SetUp() override { playerBIKEControl::thisPosition = glm::vec3(0.0f); }
    void TearDown() override { playerBIKEControl::thisPosition = glm::vec3(0.0f); }

    // A vehicle as the traffic templates make it: tagged, a box collider and a visible body on the root.
    engine::GameObject& car(const std::string& name, glm::vec3 at, float speed, bool turned = false) {
        engine::World::BuildScope scope(h.world);
        auto& g = h.world.createObject(name);
        g.setTag("trafficCar");
        g.transform().setPosition(at);
        // glm takes w first, so this is half a turn about y: local +z points to world -z, as for
        // oncoming traffic.
        if (turned) g.transform().setLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
        // The offset is half the 1.5 height, so the box stands on the object's origin and spans y
        // 0 to 1.5.
        g.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.5f, 4.2f), glm::vec3(0.0f, 0.75f, 0.0f));
        g.addComponent<engine::MeshRenderer>(engine::Mesh::box({1.8f, 1.5f, 4.2f}),
                                             engine::Material::create());
        g.addComponent<trafficCar>().speed = speed;
        return g;
    }
    engine::GameObject& wall(const std::string& tag, glm::vec3 at) {
        auto& g = h.world.createObject("wall " + tag);
        g.setTag(tag);
        g.transform().setPosition(at);
        g.addComponent<engine::BoxCollider>(glm::vec3(3.0f, 2.0f, 1.0f));
        return g;
    }
    engine::Camera& camera() {
        auto& g = h.world.createObject("camera");
        g.setTag("MainCamera");
        engine::Camera& c = g.addComponent<engine::Camera>();
        c.farClipPlane = 400.0f;
        return c;
    }
    static trafficCar& behaviour(engine::GameObject& g) { return *g.getComponent<trafficCar>(); }
};

TEST_F(TrafficCarTest, DrivesAlongItsOwnAxisInGameTimeOnAFrozenBody) {
    auto& ahead = car("ahead", {1.75f, 0.0f, 0.0f}, 12.0f);
    auto& oncoming = car("oncoming", {-9.96f, 0.0f, 0.0f}, 12.0f, true);
    // 60 frames of 1/60 s at speed 12 give 12 units; the tolerance on z allows for rounding in the
    // summed steps.
    h.frames(60);  // one second
    EXPECT_NEAR(ahead.transform().position().z, 12.0f, 1e-3f);
    EXPECT_NEAR(oncoming.transform().position().z, -12.0f, 1e-3f);
    EXPECT_EQ(ahead.transform().position().x, 1.75f) << "the lane must stay exact for the lane hop";
    EXPECT_EQ(oncoming.transform().position().y, 0.0f) << "gravity must not pull a frozen body";
    auto* body = ahead.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);

    h.world.setTimeScale(0.0);
    h.frames(30);
    EXPECT_NEAR(ahead.transform().position().z, 12.0f, 1e-3f) << "paused traffic stands still";
}

TEST_F(TrafficCarTest, ContactsByTheOtherSidesTag) {
    struct Case {
        std::string tag;
        float startX;
        bool removed;
        float endX;
    };
    const Case cases[] = {
        {"Barrier", 1.75f, false, -9.96f},      // exactly on the hop lane: across to the far lane
        {"Barrier", -9.96f, false, 1.75f},      // anywhere else: to the hop lane
        {"Barrier", 1.7500001f, false, 1.75f},  // nearly is not exactly
        {"RoadBarrier", 0.0f, false, 1.75f},    // the tag only has to contain the word
        {"trafficCar", 5.0f, true, 5.0f},      {"heavytraffic", 5.0f, true, 5.0f},
        {"Player", 5.0f, false, 5.0f},
    };
    // Speed is 0, so only the contact can change the position. Half widths of 0.9 and 1.5 make the
    // boxes overlap up to 2.4 apart in x. A car moved from 0 or 1.7500001 to 1.75 therefore still
    // overlaps its wall, and a second hop during these frames would carry it on to -9.96 and fail
    // the case.
    for (const Case& c : cases) {
        auto& v = car("car", {c.startX, 0.0f, 50.0f}, 0.0f);
        auto& w = wall(c.tag, {c.startX, 0.75f, 50.0f});
        engine::Ref<engine::GameObject> alive(v);
        h.frames(4);
        ASSERT_EQ(static_cast<bool>(alive), !c.removed) << c.tag << " at " << c.startX;
        if (alive) {
            const glm::vec3 p = v.transform().position();
            EXPECT_EQ(p.x, c.endX) << c.tag << " at " << c.startX;
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_EQ(p.z, 50.0f);
            h.world.destroy(v);
        }
        // The next case reuses z 50, where a leftover wall could be hit again. The wall has no
        // trafficCar component of its own, so it is still there when its contact removed the car.
        h.world.destroy(w);
        h.frames(1);
    }
}

TEST_F(TrafficCarTest, TwoVehiclesThatTouchBothGoInTheSameStep) {
    // Both stand still but overlap from the start: 0.5 apart in x against a width of 1.8, and 2 in
    // z against a length of 4.2.
    engine::Ref<engine::GameObject> a(car("a", {0.0f, 0.0f, 20.0f}, 0.0f));
    engine::Ref<engine::GameObject> b(car("b", {0.5f, 0.0f, 22.0f}, 0.0f));
    // The wait ends as soon as either is gone and no further frame runs, so the checks below fail
    // if the other one goes later.
    ASSERT_TRUE(h.until([&] { return !a || !b; }, 20));
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(TrafficCarTest, OutOfViewRemovesOnlyVehiclesBehindTheBike) {
    struct Case {
        const char* what;
        glm::vec3 leaveTo;  // where the vehicle goes to drop out of view
        bool stopped;
        bool removed;
    };
    const Case cases[] = {
        {"behind", {0.0f, 0.0f, -30.0f}, false, true},
        {"behind after a crash", {0.0f, 0.0f, -30.0f}, true, true},
        {"ahead, off to the side", {600.0f, 0.0f, 40.0f}, false, false},
        {"ahead, beyond the far plane", {0.0f, 0.0f, 450.0f}, false, false},
    };
    camera();
    playerBIKEControl::thisPosition = {0.0f, 0.0f, 5.0f};
    for (const Case& c : cases) {
        auto& v = car("car", {0.0f, 0.0f, 40.0f}, 0.0f);
        engine::Ref<engine::GameObject> alive(v);
        h.frames(2);
        // The vehicle has to be seen first, otherwise moving it away would not be a change from
        // visible to hidden.
        ASSERT_TRUE(v.getComponent<engine::MeshRenderer>()->isVisible()) << c.what;
        if (c.stopped) v.sendMessage("StopCar");
        v.transform().setPosition(c.leaveTo);
        h.seconds(0.9);
        ASSERT_TRUE(alive) << c.what << ": not before a second has passed";
        // Together with the 0.9 s above this makes 1.1 s, so the two checks bracket the one-second
        // delay.
        h.seconds(0.2);
        EXPECT_EQ(!alive, c.removed) << c.what;
        if (alive) h.world.destroy(v);
        h.frames(1);
    }
}

TEST_F(TrafficCarTest, StopCarByNameHaltsItForGood) {
    auto& v = car("car", {0.0f, 0.0f, 0.0f}, 20.0f);
    // Given a nonzero value so that the zero expected at the end must come from StopCar.
    behaviour(v).wheelTurnSpeed = 300.0f;
    h.frames(6);
    ASSERT_TRUE(v.sendMessage("StopCar"));
    const float z = v.transform().position().z;
    EXPECT_GT(z, 0.0f);
    h.frames(30);
    // Exact equality is intended: a halted vehicle may not creep even by a rounding error.
    EXPECT_EQ(v.transform().position().z, z);
    EXPECT_EQ(behaviour(v).speed, 0.0f);
    EXPECT_EQ(behaviour(v).wheelTurnSpeed, 0.0f);
}

}  // namespace
}  // namespace game
