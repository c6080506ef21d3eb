// Rigid body motion: velocity, transforms set by game code, gravity, constraints and mode changes.
#include "physics_test_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::RigidbodyConstraints;
using glm::vec3;

TEST_F(PhysicsTest, VelocityMovesTheBodyAndTheTransformSetByGameCodeWins) {
    engine::GameObject& bike = box("Bike", vec3(0));
    Rigidbody& rb = dynamicBody(bike, vec3(0, 0, 10));
    frames(60);  // 50 fixed steps
    EXPECT_NEAR(bike.transform().position().z, 10.0f, 0.25f);
    EXPECT_NEAR(rb.velocity().z, 10.0f, 1e-4f);
    // The bike writes its position every frame; physics continues from there.
    rb.setPosition(vec3(2, 0, 100));
    rb.setRotation(engine::Transform::euler(vec3(0, 30, 0)));
    frames(6);  // 5 fixed steps
    EXPECT_NEAR(bike.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(bike.transform().position().z, 101.0f, 0.25f);
    EXPECT_NEAR(bike.transform().eulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByItsTransformReadsTheVelocityOfItsMove) {
    engine::GameObject& lift = box("Lift", vec3(0));
    Rigidbody& rb = lift.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    frames(2);
    EXPECT_EQ(rb.velocity(), vec3(0)) << "at rest";
    for (int i = 0; i < 30; ++i) {
        lift.transform().setPosition(lift.transform().position() + vec3(1, -2, 0) * 0.02f);
        world.step(0.02);  // one physics step a move
    }
    EXPECT_NEAR(rb.velocity().x, 1.0f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, -2.0f, 0.05f);
}

TEST_F(PhysicsTest, GravityAndFrozenAxes) {
    engine::GameObject& falling = world.createObject("Falling");
    Rigidbody& free = falling.addComponent<Rigidbody>();
    engine::GameObject& held = world.createObject("Held");
    Rigidbody& frozen = held.addComponent<Rigidbody>();
    frozen.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    frozen.setVelocity(vec3(1, 5, 0));  // the frozen axis reads and stays zero
    EXPECT_EQ(frozen.velocity(), vec3(1, 0, 0));
    frames(60);
    EXPECT_NEAR(falling.transform().position().y, -0.5f * 9.81f, 0.3f);
    EXPECT_LT(free.velocity().y, -9.0f);
    EXPECT_EQ(held.transform().position().y, 0.0f);
    EXPECT_NEAR(held.transform().position().x, 1.0f, 0.05f);
    physics.setGravity(vec3(0));
    const float before = free.velocity().y;
    frames(10);
    EXPECT_NEAR(free.velocity().y, before, 1e-4f);
}

TEST_F(PhysicsTest, FreezingEveryAxisHandsTheBodyToItsTransform) {
    // The bike after its crash: stops, freezes, and no longer moves by velocity or gravity.
    engine::GameObject& bike = box("Bike", vec3(0));
    Rigidbody& rb = bike.addComponent<Rigidbody>();
    rb.setVelocity(vec3(0, 0, 10));
    frames(30);
    const vec3 at = bike.transform().position();
    ASSERT_GT(at.z, 2.0f);
    rb.setConstraints(RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(rb.movedByTransform());
    frames(30);
    EXPECT_EQ(bike.transform().position(), at);
    EXPECT_EQ(rb.velocity(), vec3(0));
    // Unfrozen, it is dynamic again and falls.
    rb.setConstraints(RigidbodyConstraints::None);
    frames(30);
    EXPECT_LT(bike.transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, ForcesChangeVelocityByMode) {
    struct Case {
        engine::ForceMode mode;
        float expected;  // velocity after one fixed step, mass 2, push 10
    };
    for (const Case c :
         {Case{engine::ForceMode::Force, 10.0f / 2.0f * 0.02f},
          Case{engine::ForceMode::Acceleration, 10.0f * 0.02f},
          Case{engine::ForceMode::Impulse, 10.0f / 2.0f}, Case{engine::ForceMode::VelocityChange, 10.0f}}) {
        // One body already simulated, one created this frame (the push must not get lost).
        engine::GameObject& old = world.createObject("Old");
        Rigidbody& settled = dynamicBody(old);
        settled.setMass(2.0f);
        physics.fixedStep(world, 0.02f);
        engine::GameObject& fresh = world.createObject("Fresh");
        Rigidbody& created = dynamicBody(fresh);
        created.setMass(2.0f);
        settled.addForce(vec3(10, 0, 0), c.mode);
        created.addForce(vec3(10, 0, 0), c.mode);
        physics.fixedStep(world, 0.02f);
        EXPECT_NEAR(settled.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(created.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        world.destroy(old);
        world.destroy(fresh);
    }
}

TEST_F(PhysicsTest, CollidersJoinABodyAddedLaterAndLeaveWhenItGoes) {
    // Traffic adds its rigid body in start(); a child collider follows the body from then on.
    engine::GameObject& car = world.createObject("Car");
    engine::GameObject& shell = box("Shell", vec3(0), vec3(1), false, &car.transform());
    EXPECT_EQ(shell.getComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    Rigidbody& rb = dynamicBody(car, vec3(5, 0, 0));
    EXPECT_EQ(shell.getComponent<engine::BoxCollider>()->attachedRigidbody(), &rb);
    box("Barrier", vec3(3, 0, 0));
    frames(30);  // the car's shell now overlaps the barrier (followers are never pushed)
    EXPECT_EQ(log.count("Shell hit Barrier"), 1);
    EXPECT_EQ(physics.touchingPairCount(), 1u);
    world.destroy(rb);
    frames(2);  // one fixed step
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.touchingPairCount(), 0u);  // two static colliders now: no pair
}

}  // namespace
}  // namespace physics_test
