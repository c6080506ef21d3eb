// The physics service's Bullet world leaves islands and the solver out of steps with nothing to solve:
// every pose and velocity must come out bit for bit as Bullet's own world makes them.
#include "engine/physics/dynamics_world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using engine::physics_detail::DynamicsWorld;

struct Case {
    const char* name;
    bool gravity;
    int gyroscopic;          // the moving body's gyroscopic flags
    bool maySleep;           // the moving body may fall asleep (islands decide that: never left out)
    bool turns;              // the moving body may rotate (else every rotation is frozen, as the bike's)
    bool expectQuietSteps;   // some steps have nothing to solve
    bool expectSolvedSteps;  // and some have contacts
};

// One world of each kind holding the same objects: a static floor, a kinematic trigger sliding by, a
// kinematic body passing close to the moving one (its pair is tested without touching) and a spinning
// box pushed by a force and a torque, falling onto the floor when there is gravity.
template <class World>
struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 1.0f)};
    btBoxShape zoneShape{btVector3(1, 1, 1)};
    btCollisionObject floor, zone;
    std::unique_ptr<btRigidBody> box, car;

    explicit Scene(const Case& c) {
        world.setGravity(c.gravity ? btVector3(0, -9.81f, 0) : btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        floor.setCollisionShape(&floorShape);
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&floor);
        zone.setCollisionShape(&zoneShape);
        zone.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        zone.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-6, 2, 0)));
        zone.forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&zone);

        btVector3 inertia(0, 0, 0);
        boxShape.calculateLocalInertia(2.0f, inertia);
        box = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(2.0f, nullptr, &boxShape, inertia));
        box->setWorldTransform(
            btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 0.3f), btVector3(0, 2, 0)));
        box->setAngularVelocity(btVector3(0.4f, -2.5f, 1.1f));
        box->setLinearVelocity(btVector3(-0.0f, 0.0f, 0.7f));
        box->setFlags(c.gyroscopic);
        box->setDamping(0.05f, 0.1f);
        world.addRigidBody(box.get());
        if (!c.maySleep) box->setActivationState(DISABLE_DEACTIVATION);
        if (!c.turns) {
            box->setAngularFactor(0.0f);
            box->setAngularVelocity(btVector3(-0.0f, 0.0f, -0.0f));
        }

        car =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &boxShape));
        // Kinematic, not static: the service never adds a static rigid body.
        car->setCollisionFlags((car->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        car->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-4, 2, 2.6f)));
        world.addRigidBody(car.get());
        car->setActivationState(DISABLE_DEACTIVATION);
    }

    void step(int i) {
        const btScalar dt = 1.0f / 50.0f;
        // Traffic-like moves by the transform: the car keeps its heading, turns a while and straightens
        // out again. A force and a torque on the moving box for the first third of the run.
        const float yaw = i >= 100 && i < 150 ? 0.01f * static_cast<float>(i - 100) : 0.0f;
        car->setWorldTransform(
            btTransform(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(-4 + 0.08f * i, 2, 2.6f)));
        zone.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-6 + 0.1f * i, 2, 0)));
        world.updateSingleAabb(&zone);
        world.updateSingleAabb(car.get());
        if (i < 100) {
            box->applyCentralForce(btVector3(1.5f, 0.0f, -0.25f));
            box->applyTorque(btVector3(0.0f, 0.3f, -0.2f));
        }
        world.stepSimulation(dt, 0);
    }
};

std::string bits(const btVector3& v) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += std::to_string(std::bit_cast<std::uint32_t>(v[i])) + " ";
    return s;
}

std::string state(const btRigidBody& b) {
    const btTransform& t = b.getWorldTransform();
    return bits(t.getOrigin()) + bits(t.getBasis()[0]) + bits(t.getBasis()[1]) + bits(t.getBasis()[2]) +
           bits(b.getLinearVelocity()) + bits(b.getAngularVelocity()) +
           std::to_string(b.getActivationState());
}

TEST(DynamicsWorld, StepsExactlyAsBulletsOwnWorld) {
    // clang-format off
    const Case cases[] = {
        // name                                       gravity gyroscopic                          sleeps turns quiet solved
        {"falls, lands and rests, spinning",          true,  BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY,  false, true,  true,  true},
        {"floats, pushed and spinning",               false, BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY,  false, true,  true,  true},
        {"explicit gyroscopic force",                 false, BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT,       false, true,  true,  true},
        {"implicit gyroscopic force in world space",  true,  BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD, false, true,  true,  true},
        {"no gyroscopic force",                       true,  0,                                         false, true,  true,  true},
        {"may fall asleep",                           true,  BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY,  true,  true,  false, true},
        {"turns no way, pushed",                      false, BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY,  false, false, true,  true},
        {"turns no way, lands",                       true,  BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT,       false, false, true,  true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene<btDiscreteDynamicsWorld> bullet(c);
        Scene<DynamicsWorld> ours(c);
        const int steps = 300;
        for (int i = 0; i < steps; ++i) {
            bullet.step(i);
            ours.step(i);
            ASSERT_EQ(state(*ours.box), state(*bullet.box)) << "step " << i;
            ASSERT_EQ(state(*ours.car), state(*bullet.car)) << "step " << i;
            ASSERT_EQ(ours.dispatcher.getNumManifolds(), bullet.dispatcher.getNumManifolds()) << "step " << i;
        }
        EXPECT_EQ(ours.world.quietSteps() > 0, c.expectQuietSteps) << ours.world.quietSteps();
        EXPECT_EQ(ours.world.quietSteps() < steps, c.expectSolvedSteps) << ours.world.quietSteps();
    }
}

}  // namespace
