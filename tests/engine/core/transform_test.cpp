/*
 * Checks rotation conventions and parenting by setting poses on objects in a World and comparing
 * the derived directions, positions and quaternions within a small tolerance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/world.h"

using namespace engine;

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(TransformTest, YawTurnsForwardTowardRightAndEulerRoundTrips) {
    World w;
    auto& g = w.createObject("g");
    g.transform().setEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(g.transform().forward(), {1, 0, 0}));
    // Angles need not come back as the same three numbers, so the test rebuilds a quaternion from
    // them and compares rotations.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 180, 0}, {350, 25, 70}, {0, 0, 0}};
    for (const auto& e : cases) {
        g.transform().setEulerAngles(e);
        const glm::quat back = Transform::euler(g.transform().eulerAngles());
        // q and -q are the same rotation, so the absolute dot product is 1 for a match of either
        // sign.
        EXPECT_NEAR(std::abs(glm::dot(back, g.transform().rotation())), 1.0f, 1e-4f)
            << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    World w;
    auto& parent = w.createObject("parent");
    auto& child = w.createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    // The child sits 2 along the parent's forward axis, which a yaw of 90 turns to +x: 5 + 2 = 7.
    EXPECT_TRUE(near(child.transform().position(), {7, 0, 0}));
    child.transform().setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), {7, 0, 0}));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
}

}  // namespace
