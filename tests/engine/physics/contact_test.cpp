// Contact begin between every kind of collider pair that needs one, frozen traffic included.
#include "physics_test_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using glm::vec3;

enum class Kind { Dynamic, Frozen, Kinematic, Static, MovingStatic };

struct ContactCase {
    const char* name;
    Kind a;
    Kind b;
    bool reported;
};

class ContactPairs : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {
protected:
    // "A" starts at x = -3 and moves +x, "B" starts at x = +3 and moves -x unless it rests.
    GameObject& make(const char* name, Kind kind, float x, float dir) {
        GameObject& g = box(name, vec3(x, 0, 0));  // collider first, body later: as traffic does it
        const vec3 v(4.0f * dir, 0, 0);
        switch (kind) {
            case Kind::Dynamic:
                dynamicBody(g, v);
                break;
            case Kind::Frozen:
                frozenBody(g);
                g.addComponent<Slide>().velocity = v;
                break;
            case Kind::Kinematic:
                g.addComponent<engine::Rigidbody>().setIsKinematic(true);
                g.addComponent<Slide>().velocity = v;
                break;
            case Kind::MovingStatic:
                g.addComponent<Slide>().velocity = v;
                break;
            case Kind::Static:
                break;
        }
        return g;
    }
};

TEST_P(ContactPairs, BeginsOnceOnBothSidesAndNeverPushesFrozenBodies) {
    const ContactCase& c = GetParam();
    GameObject& a = make("A", c.a, -3.0f, 1.0f);
    GameObject& b = make("B", c.b, 3.0f, -1.0f);
    frames(90);
    const int expected = c.reported ? 1 : 0;
    EXPECT_EQ(log.count("A hit B"), expected);
    EXPECT_EQ(log.count("B hit A"), expected);
    EXPECT_EQ(log.lines.size(), static_cast<size_t>(2 * expected));
    // Moved by their transforms, exactly: collision response left them alone.
    const float elapsed = 90.0f / 60.0f;
    if (c.a == Kind::Frozen || c.a == Kind::Kinematic) {
        EXPECT_NEAR(a.transform().position().x, -3.0f + 4.0f * elapsed, 1e-3f);
    }
    if (c.b == Kind::Frozen || c.b == Kind::Kinematic) {
        EXPECT_NEAR(b.transform().position().x, 3.0f - 4.0f * elapsed, 1e-3f);
    }
    if (c.b == Kind::Static) {
        EXPECT_EQ(b.transform().position(), vec3(3, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContactPairs,
    ::testing::Values(ContactCase{"FrozenVsFrozen", Kind::Frozen, Kind::Frozen, true},
                      ContactCase{"FrozenVsStatic", Kind::Frozen, Kind::Static, true},
                      ContactCase{"KinematicVsFrozen", Kind::Kinematic, Kind::Frozen, true},
                      ContactCase{"DynamicVsFrozen", Kind::Dynamic, Kind::Frozen, true},
                      ContactCase{"DynamicVsStatic", Kind::Dynamic, Kind::Static, true},
                      ContactCase{"StaticVsStatic", Kind::MovingStatic, Kind::Static, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollisionDescribesTheOtherSide) {
    GameObject& bike = box("Bike", vec3(-3, 0, 0));
    dynamicBody(bike, vec3(4, 0, 0));
    GameObject& barrier = box("Barrier", vec3(0));
    frames(60);
    auto& bikeHits = bike.getComponent<Recorder>()->hits;
    auto& barrierHits = barrier.getComponent<Recorder>()->hits;
    ASSERT_EQ(bikeHits.size(), 1u);
    ASSERT_EQ(barrierHits.size(), 1u);
    const engine::Collision& h = bikeHits[0];
    EXPECT_EQ(h.gameObject, &barrier);
    EXPECT_EQ(h.collider, barrier.getComponent<engine::BoxCollider>());
    EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);  // pushes the bike back toward -x
    EXPECT_NEAR(h.relativeVelocity.x, -4.0f, 1e-3f);
    EXPECT_NEAR(h.point.x, -0.5f, 0.1f);  // on the barrier's face
    EXPECT_NEAR(barrierHits[0].normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(barrierHits[0].relativeVelocity.x, 4.0f, 1e-3f);
    EXPECT_EQ(barrierHits[0].gameObject, &bike);
}

TEST_F(PhysicsTest, TriggersNeverPushAndSolidsDo) {
    // A dynamic body rides through a trigger unhindered, and stops at a solid barrier.
    GameObject& bike = box("Bike", vec3(-3, 0, 0));
    auto& rb = dynamicBody(bike, vec3(4, 0, 0));
    box("Coin", vec3(0), vec3(1), true);
    box("Barrier", vec3(3, 0, 0));
    frames(90);  // unhindered it would end at x = 3
    EXPECT_EQ(log.count("Bike enter Coin"), 1);
    EXPECT_EQ(log.count("Bike hit Barrier"), 1);
    EXPECT_LT(bike.transform().position().x, 2.1f);
    EXPECT_GT(bike.transform().position().x, 1.5f);
    EXPECT_LT(rb.velocity().x, 1.0f);
}

}  // namespace
}  // namespace physics_test
