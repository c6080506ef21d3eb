// Ray casts: first collider hit, distance limit, layer mask, and current transforms.
#include <limits>
#include <optional>

#include "physics_test_fixture.h"

namespace physics_test {
namespace {

using glm::vec3;
// Casts rays from the origin along z and checks which box is hit first, at what distance, and when
// nothing is hit. The table-driven test varies direction, limit and layer mask over a fixed pair
// of boxes. The other test moves, creates, resizes and deactivates boxes with no step in between,
// so each cast has to pick up those changes by itself.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

struct RayCase {
    const char* name;
    vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    const char* hit;  // null: nothing
    // Compared only when a hit is expected; rows with a null name leave it 0.
    float distance;
};

class RaycastCases : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, FirstColliderAlongTheRay) {
    // "Near" is a trigger on layer 0 (a UI button), "Far" a solid box on layer 3; boxes are 1 unit.
    box("Near", vec3(0, 0, 5), vec3(1), true);
    box("Far", vec3(0, 0, 20)).setLayer(3);
    const RayCase& c = GetParam();
    // No frame has run yet, so the cast must find boxes that have never been through a physics
    // step.
    const std::optional<engine::RaycastHit> hit =
        physics.raycast(vec3(0), c.direction, c.maxDistance, c.mask);
    if (!c.hit) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 0.01f);
    // The ray starts at the origin and the expected hits lie along +z, so the point's z equals the
    // distance. The normal faces back toward the ray.
    EXPECT_NEAR(hit->point.z, c.distance, 0.01f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

constexpr std::uint32_t kAll = engine::PhysicsWorld::kAllLayers;
const std::uint32_t kLayer3 = engine::PhysicsWorld::layerBit(3);

// Distances run to the front face: 5 - 0.5 = 4.5 for "Near" and 20 - 0.5 = 19.5 for "Far". The
// limits 4.6 and 4.4 sit on either side of the first, and 19 stops short of the second. A
// direction of length 7 still gives 4.5, so distance is in world units, not multiples of the
// direction.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCases,
    ::testing::Values(RayCase{"NoLimitHitsTheNearestTrigger", vec3(0, 0, 1), kNoLimit, kAll, "Near", 4.5f},
                      RayCase{"LongEnough", vec3(0, 0, 1), 4.6f, kAll, "Near", 4.5f},
                      RayCase{"TooShort", vec3(0, 0, 1), 4.4f, kAll, nullptr, 0},
                      RayCase{"DirectionNeedNotBeUnit", vec3(0, 0, 7), 100.0f, kAll, "Near", 4.5f},
                      RayCase{"MaskSkipsTheNearLayer", vec3(0, 0, 1), kNoLimit, kLayer3, "Far", 19.5f},
                      RayCase{"MaskAndLimit", vec3(0, 0, 1), 19.0f, kLayer3, nullptr, 0},
                      RayCase{"EmptyMask", vec3(0, 0, 1), kNoLimit, 0u, nullptr, 0},
                      RayCase{"Backwards", vec3(0, 0, -1), kNoLimit, kAll, nullptr, 0},
                      RayCase{"ZeroDirection", vec3(0), kNoLimit, kAll, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaySeesTransformsMovedSinceTheLastPhysicsStep) {
    // Paused: no fixed steps run, yet menus slide and get clicked.
    engine::GameObject& near = box("Near", vec3(0, 0, 5));
    box("Far", vec3(0, 0, 20));
    // Lets a fixed step run with "Near" at its old place, so a stale position would show in the
    // next cast.
    frames(2);
    world.setTimeScale(0.0);
    near.transform().setPosition(vec3(50, 0, 5));
    box("New", vec3(0, 0, 10));  // created this frame
    auto hit = physics.raycast(vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "New");
    // At x = 50 a width of 200 spans -50 to 150, which covers the ray at x = 0; its face at z =
    // 4.5 is then nearer than that of "New" at 9.5.
    near.getComponent<engine::BoxCollider>()->setSize(vec3(200, 1, 1));  // resized: reaches the ray again
    hit = physics.raycast(vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Near");
    near.setActive(false);
    hit = physics.raycast(vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "New");
}

}  // namespace
}  // namespace physics_test
