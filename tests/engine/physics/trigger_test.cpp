// Trigger enter/exit: once each per pair, for every way a collider moves through a trigger.
#include <cmath>

#include "physics_test_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using glm::vec3;

enum class Mover { DynamicBody, FrozenBody, KinematicBody, MovingStaticTrigger, ZoneOnFrozenCar };

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(TriggerPass, EntersOnceAndExitsOnceOnBothSides) {
    // "Zone" is the trigger, "Rider" the other collider; one of them travels 10 units at 10 units/s
    // straight through the other.
    const vec3 start(0, 0, -5), speed(0, 0, 10);
    GameObject* moving = nullptr;
    switch (GetParam()) {
        case Mover::DynamicBody:
            box("Zone", vec3(0), vec3(2), true);
            moving = &box("Rider", start);
            dynamicBody(*moving, speed);
            break;
        case Mover::FrozenBody:
            box("Zone", vec3(0), vec3(2), true);
            moving = &box("Rider", start);
            frozenBody(*moving);
            moving->addComponent<Slide>().velocity = speed;
            break;
        case Mover::KinematicBody:
            box("Zone", vec3(0), vec3(2), true);
            moving = &box("Rider", start);
            moving->addComponent<engine::Rigidbody>().setIsKinematic(true);
            moving->addComponent<Slide>().velocity = speed;
            break;
        case Mover::MovingStaticTrigger:  // a coin flying past a resting bike
            dynamicBody(box("Rider", vec3(0)));
            moving = &box("Zone", start, vec3(2), true);
            moving->addComponent<Slide>().velocity = speed;
            break;
        case Mover::ZoneOnFrozenCar: {  // a close-call zone, child of a traffic vehicle
            dynamicBody(box("Rider", vec3(0)));
            moving = &world.createObject("Car");
            moving->transform().setPosition(start);
            moving->addComponent<Recorder>().log = &log;
            frozenBody(*moving);
            moving->addComponent<Slide>().velocity = speed;
            box("Zone", vec3(0), vec3(2), true, &moving->transform());
            break;
        }
    }
    // The shapes part 1.5 apart along the way: the exit comes within a step or two of that, however
    // loose the broadphase boxes around them are.
    const GameObject& zone = *world.find("Zone");
    const GameObject& rider = *world.find("Rider");
    float exitedAt = NAN;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float apart = std::abs(rider.transform().position().z - zone.transform().position().z);
        if (std::isnan(exitedAt) && log.count("Zone exit Rider") > 0) exitedAt = apart;
    }
    EXPECT_GE(exitedAt, 1.5f);
    EXPECT_LE(exitedAt, 1.9f);

    EXPECT_NEAR(moving->transform().position().z, 5.0f, 0.25f);
    EXPECT_NEAR(moving->transform().position().x, 0.0f, 1e-4f);
    for (const char* line : {"Zone enter Rider", "Zone exit Rider", "Rider enter Zone", "Rider exit Zone"})
        EXPECT_EQ(log.count(line), 1) << line;
    const auto& l = log.lines;
    EXPECT_LT(std::find(l.begin(), l.end(), "Rider enter Zone"),
              std::find(l.begin(), l.end(), "Rider exit Zone"));
    if (GetParam() == Mover::ZoneOnFrozenCar) {
        // The body's object hears what its child colliders touch.
        EXPECT_EQ(log.count("Car enter Rider"), 1);
        EXPECT_EQ(log.count("Car exit Rider"), 1);
    }
    EXPECT_EQ(physics.touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPass,
                         ::testing::Values(Mover::DynamicBody, Mover::FrozenBody, Mover::KinematicBody,
                                           Mover::MovingStaticTrigger, Mover::ZoneOnFrozenCar));

TEST_F(PhysicsTest, TriggerStaysEnteredWhileOverlapping) {
    // Bullet reports a touching pair every step and often with several points: still one enter.
    box("Zone", vec3(0), vec3(4), true);
    dynamicBody(box("Rider", vec3(0.5f, 0, 0)));
    box("Zone2", vec3(1, 0, 0), vec3(4), true);
    frames(30);
    EXPECT_EQ(log.count("Rider enter Zone"), 1);
    EXPECT_EQ(log.count("Rider enter Zone2"), 1);
    EXPECT_EQ(log.lines.size(), 4u);  // both sides of both pairs; the two zones have no body
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The layer matrix: a zone on a layer that may touch only the bike's hears the bike and nothing else,
// and the rule holds both ways round.
TEST_F(PhysicsTest, LayerMatrixKeepsPairsOfLayersThatMayNotTouchApart) {
    constexpr int kZone = 10, kBike = 8, kTraffic = 9;
    for (int other = 0; other < 32; ++other) physics.setLayerCollision(kZone, other, other == kBike);
    EXPECT_TRUE(physics.layersCollide(kBike, kZone));
    EXPECT_FALSE(physics.layersCollide(kTraffic, kZone));
    EXPECT_FALSE(physics.layersCollide(kZone, kZone));
    EXPECT_TRUE(physics.layersCollide(kTraffic, kBike)) << "other pairs keep their rule";

    GameObject& zone = box("Zone", vec3(0), vec3(4), true);
    zone.setLayer(kZone);
    frozenBody(zone);
    GameObject& bike = box("Bike", vec3(0, 0, 0.5f));
    bike.setLayer(kBike);
    dynamicBody(bike);
    GameObject& car = box("Car", vec3(0, 0, -0.5f));
    car.setLayer(kTraffic);
    frozenBody(car);
    frames(3);
    EXPECT_EQ(log.count("Zone enter Bike"), 1);
    EXPECT_EQ(log.count("Zone enter Car"), 0);
    EXPECT_EQ(log.count("Car enter Zone"), 0);
    EXPECT_EQ(log.count("Car hit Bike"), 1) << "bike and traffic still touch";
    EXPECT_EQ(physics.touchingPairCount(), 2u);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The broadphase keeps enlarged boxes for what moves by its transform, so pairs are considered before
// they touch: the enter and exit still come in the step where the shapes themselves meet and part,
// both for a collider of its own and for a frozen body, creeping in steps shorter than the enlargement.
TEST_F(PhysicsTest, CreepingMoversEnterAndExitWhereTheShapesMeetAndPart) {
    for (const bool asBody : {false, true}) {
        SCOPED_TRACE(asBody ? "frozen body" : "own collider");
        log.lines.clear();
        GameObject& rider = box("Rider", vec3(0));
        dynamicBody(rider);
        GameObject& zone = box("Zone", vec3(0, 0, -3), vec3(1), true);  // faces 2 apart
        if (asBody) frozenBody(zone);
        frames(1);
        // 0.1 per frame, 0.02 s steps at 1/60 s frames: each step sees the newest place.
        auto creep = [&](float dz, int n) {
            for (int i = 0; i < n; ++i) {
                zone.transform().translate(vec3(0, 0, dz), engine::Space::World);
                frames(1);
            }
        };
        creep(0.1f, 19);  // gap 0.1 left
        EXPECT_EQ(log.count("Zone enter Rider"), 0) << "boxes 0.1 apart do not touch";
        creep(0.1f, 2);  // overlapping by 0.1
        EXPECT_EQ(log.count("Zone enter Rider"), 1);
        creep(-0.1f, 3);  // 0.2 apart again
        EXPECT_EQ(log.count("Zone exit Rider"), 1);
        const auto hit = physics.raycast(vec3(0, 0, -10), vec3(0, 0, 1));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), "Zone");
        EXPECT_NEAR(hit->point.z, -1.7f, 1e-3f) << "the ray meets the zone where it is now";
        world.destroy(rider);
        world.destroy(zone);
        frames(1);
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {

// Physics looks only at what moved since its last step. Moves must reach it however they come: the
// collider's own transform, a grandparent's, a body's; and an object destroyed while its move waits
// to be seen, or a collider switched off and on again in between, must leave nothing stale behind.
TEST_F(PhysicsTest, EveryWayOfMovingIsSeenByTheNextStep) {
    dynamicBody(box("Zone", {0, 0, 0}, {2, 2, 2}, true));  // a body: it pairs with static colliders too
    engine::GameObject& grand = world.createObject("Grand");
    engine::GameObject& parent = world.createObject("Parent", &grand.transform());
    box("Child", {10, 0, 0}, glm::vec3(1.0f), false, &parent.transform());
    engine::GameObject& own = box("Own", {-10, 0, 0});
    engine::GameObject& car = box("Car", {0, 10, 0});
    frozenBody(car);
    engine::GameObject& doomed = box("Doomed", {0, -10, 0});
    frames(2);
    EXPECT_TRUE(log.lines.empty());

    grand.transform().setPosition({-10, 0, 0});  // the child comes to the zone through its grandparent
    own.transform().setPosition({0, 0, 0});
    car.transform().setPosition({0, 0.5f, 0});
    doomed.transform().setPosition({0, -0.5f, 0});
    world.destroy(doomed);  // gone before its move is seen
    auto* ownCollider = own.getComponent<engine::BoxCollider>();
    ownCollider->setEnabled(false);
    ownCollider->setEnabled(true);
    frames(2);
    for (const char* line : {"Zone enter Child", "Zone enter Own", "Zone enter Car"})
        EXPECT_EQ(log.count(line), 1) << line;
    EXPECT_EQ(log.count("Zone enter Doomed"), 0);
}

}  // namespace physics_test
