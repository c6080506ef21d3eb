// Colliders changed at run time: resizing, moving the centre, scaling, disabling, destroying.
#include "physics_test_fixture.h"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using glm::vec3;

// Changes a collider or its object between physics steps and checks, through the shared event log,
// which enter and exit events follow. A box that grows, shifts or scales out of an overlap gives
// an exit on both sides, while disabling, deactivating or destroying it gives none. The enums
// choose the change for the parameterised tests, which run a few frames after each change before
// reading the log. The last test reads the bounds directly and steps nothing.
enum class Change { GrowSize, ShiftCenter, ScaleTransform };

class ResizeCases : public PhysicsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ResizeCases, ChangesWhatTheBoxTouches) {
    dynamicBody(box("Bike", vec3(0)));
    GameObject& coin = box("Coin", vec3(4, 0, 0), vec3(1), true);
    auto& shape = *coin.getComponent<BoxCollider>();
    // The bike spans x -0.5 to 0.5 and the coin 3.5 to 4.5, so they start 3 apart. Size 9 or scale
    // 9 stretches the coin to -0.5 to 8.5, and centre -4 puts it right on the bike.
    auto apply = [&](bool on) {
        switch (GetParam()) {
            case Change::GrowSize:
                shape.setSize(vec3(on ? 9.0f : 1.0f));
                break;  // magnet
            case Change::ShiftCenter:
                shape.setCenter(vec3(on ? -4.0f : 0.0f, 0, 0));
                break;
            case Change::ScaleTransform:
                coin.transform().setLocalScale(vec3(on ? 9.0f : 1.0f));
                break;
        }
    };
    frames(3);
    EXPECT_TRUE(log.lines.empty());
    apply(true);
    frames(3);
    EXPECT_EQ(log.count("Bike enter Coin"), 1);
    EXPECT_EQ(log.count("Coin enter Bike"), 1);
    apply(false);
    frames(3);
    EXPECT_EQ(log.count("Bike exit Coin"), 1);
    EXPECT_EQ(log.count("Coin exit Bike"), 1);
    // The total rules out repeated events while the boxes stay overlapped.
    EXPECT_EQ(log.lines.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Changes, ResizeCases,
                         ::testing::Values(Change::GrowSize, Change::ShiftCenter, Change::ScaleTransform));

enum class Removal { DisableCollider, DeactivateObject, DestroyCollider };

class RemovalCases : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalCases, StopsEventsWithoutAnExit) {
    GameObject& zone = box("Zone", vec3(0), vec3(2), true);
    GameObject& rider = box("Rider", vec3(0));
    dynamicBody(rider);
    frames(2);
    ASSERT_EQ(log.lines.size(), 2u);  // both sides entered
    auto* collider = zone.getComponent<BoxCollider>();
    switch (GetParam()) {
        case Removal::DisableCollider:
            collider->setEnabled(false);
            break;
        case Removal::DeactivateObject:
            zone.setActive(false);
            break;
        case Removal::DestroyCollider:
            world.destroy(*collider);
            break;
    }
    frames(2);
    // Leaving and coming back would log an exit and a new enter if the removed collider still took
    // part.
    rider.transform().setPosition(vec3(10, 0, 0));
    frames(2);
    rider.transform().setPosition(vec3(0));
    frames(2);
    EXPECT_EQ(log.lines.size(), 2u) << log.lines.back();
    EXPECT_EQ(physics.touchingPairCount(), 0u);
    // The destroyed collider must not be reached through the old pointer, and there is nothing to
    // switch back on.
    if (GetParam() == Removal::DestroyCollider) return;
    // Back on while overlapping: a fresh enter.
    if (GetParam() == Removal::DisableCollider) collider->setEnabled(true);
    if (GetParam() == Removal::DeactivateObject) zone.setActive(true);
    frames(2);
    // The log is not cleared in between, so two means the first enter plus one fresh one.
    EXPECT_EQ(log.count("Rider enter Zone"), 2);
    EXPECT_EQ(log.count("Zone enter Rider"), 2);
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalCases,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                           Removal::DestroyCollider));

TEST_F(PhysicsTest, BoundsFollowScaleRotationAndCentre) {
    GameObject& g = world.createObject("Box");
    auto& c = g.addComponent<BoxCollider>(vec3(2, 1, 1), vec3(1, 0, 0));
    g.transform().setPosition(vec3(10, 0, 0));
    g.transform().setLocalScale(vec3(2));
    g.transform().setEulerAngles(vec3(0, 90, 0));  // +x turns toward -z
    // Scale 2 makes the box 4 x 2 x 2 with its centre 2 along local +x. The turn carries that
    // offset to z = -2 and swaps the x and z extents, giving 2 x 2 x 4 around (10, 0, -2).
    const engine::Bounds b = c.bounds();
    EXPECT_NEAR(b.center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(b.center().z, -2.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
