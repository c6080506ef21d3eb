// Game code changes the world from inside physics callbacks: the rest of the dispatch must cope.
#include "engine/core/log.h"
#include "physics_test_fixture.h"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using glm::vec3;

class CallbackSafety : public PhysicsTest {
protected:
    GameObject* bike = nullptr;
    std::vector<GameObject*> coins;

    // A bike that touches three coins in the same physics step.
    void SetUp() override {
        bike = &box("Bike", vec3(0));
        dynamicBody(*bike);
        for (int i = 0; i < 3; ++i)
            coins.push_back(&box("Coin" + std::to_string(i), vec3(0.3f * i, 0, 0), vec3(1), true));
    }
    int bikeEnters() const {
        int n = 0;
        for (const auto& l : log.lines) n += l.rfind("Bike enter", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(CallbackSafety, DestroyingAndDisablingOthersStopsTheirPendingEvents) {
    std::string taken;
    bike->getComponent<Recorder>()->onEnter = [&](Collider& other) {
        taken = other.gameObject().name();
        world.destroy(other.gameObject());
        for (GameObject* c : coins)
            if (c != &other.gameObject()) c->getComponent<BoxCollider>()->setEnabled(false);
    };
    frames(3);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(bikeEnters(), 1);
    // The pair that fired is heard on both sides; the others never fire.
    EXPECT_EQ(log.count(taken + " enter Bike"), 1);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(world.find(taken), nullptr);
    frames(3);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(CallbackSafety, BothSidesHearAPairWhoseColliderTheFirstSideDestroyed) {
    // The bike destroys each coin's collider on pickup; a pickup behaviour on the coin still hears the
    // same touch (ammunition counts on both sides), and no exit follows.
    bike->getComponent<Recorder>()->onEnter = [&](Collider& other) { world.destroy(other); };
    frames(3);
    for (GameObject* c : coins) {
        EXPECT_EQ(log.count("Bike enter " + c->name()), 1);
        EXPECT_EQ(log.count(c->name() + " enter Bike"), 1);
        EXPECT_EQ(c->getComponent<BoxCollider>(), nullptr);
    }
    bike->transform().setPosition(vec3(20, 0, 0));
    frames(3);
    EXPECT_EQ(log.lines.size(), 6u);
}

TEST_F(CallbackSafety, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    engine::Log::Capture capture;
    bike->getComponent<Recorder>()->onEnter = [&](Collider&) {
        throw engine::MissingReference("missing reference: coin counter");
    };
    frames(3);
    EXPECT_EQ(bikeEnters(), 3);
    EXPECT_EQ(capture.count("Error in 'Bike' (onTriggerEnter): missing reference: coin counter"), 3);
    for (GameObject* c : coins) EXPECT_EQ(log.count(c->name() + " enter Bike"), 1);
}

TEST_F(CallbackSafety, DestroyingTheBodyInsideItsOwnContactIsSafe) {
    // A crash handler that removes the rigid body and adds colliders while the dispatch runs.
    GameObject& car = box("Car", vec3(3, 0, 0));
    bike->getComponent<engine::Rigidbody>()->setVelocity(vec3(6, 0, 0));
    for (GameObject* c : coins) c->setActive(false);
    bike->getComponent<Recorder>()->onHit = [&](engine::Collision& hit) {
        world.destroy(*bike->getComponent<engine::Rigidbody>());
        box("Debris", vec3(3, 0, 0));
        hit.gameObject->getComponent<BoxCollider>()->setSize(vec3(3));
    };
    frames(60);
    EXPECT_EQ(log.count("Bike hit Car"), 1);
    EXPECT_EQ(log.count("Car hit Bike"), 1);
    EXPECT_EQ(bike->getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(car.getComponent<BoxCollider>()->size(), vec3(3));
    // Without a body the bike is static: static pairs (bike, car, debris) stay silent.
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace physics_test
