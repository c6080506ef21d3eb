// Objects moved by their transform keep what their rotation gave them while it stays the same: every
// move, turn and reshape must still put the body and its child's own object where the transforms say.
#include <functional>
#include <limits>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "physics_test_fixture.h"

namespace {

using glm::vec3;
using physics_test::PhysicsTest;

// The boxes start out overlapping (along the car's z, its own covers -1 to 3 and the zone's 2 to
// 4), so each object gets a layer of its own and a ray masked to one passes the other.
constexpr int kCarLayer = 1;
constexpr int kZoneLayer = 2;

class PlacementTest : public PhysicsTest {
protected:
    // Where a ray along a world axis through the box's expected centre enters it, from `reach` away.
    void expectBoxAt(const engine::BoxCollider& box, int layer, const char* what) {
        const engine::Transform& t = box.transform();
        const vec3 centre = t.transformPoint(box.center());
        // Half extents along the box's own axes with the scale already in, because the directions
        // below are only turned into those axes, not scaled.
        const vec3 half = box.size() * t.lossyScale() * 0.5f;
        const glm::quat toLocal = glm::inverse(t.rotation());
        for (const vec3 dir :
             {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 0, 1), vec3(0, 0, -1), vec3(0, -1, 0)}) {
            SCOPED_TRACE(testing::Message() << what << " ray " << dir.x << "," << dir.y << "," << dir.z);
            const float reach = 50.0f;
            const vec3 d = toLocal * dir;
            float enter = std::numeric_limits<float>::max();
            // The nearest face along the ray counts, hence the smallest quotient. For a 2 x 1 x 4
            // box turned 90 degrees about y, a ray along world x runs along local z: enter is 2
            // and the expected distance 48, against 49 unturned. Axes at right angles to the ray
            // are skipped, as they would divide by about zero.
            for (int i = 0; i < 3; ++i)
                if (std::abs(d[i]) > 1e-6f) enter = std::min(enter, half[i] / std::abs(d[i]));
            auto hit =
                physics.raycast(centre - dir * reach, dir, 2 * reach, engine::PhysicsWorld::layerBit(layer));
            // The checks below read through hit, so a miss must stop here. ASSERT returns from
            // this helper alone; the test still goes on to the next box.
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->collider, &box);
            EXPECT_NEAR(hit->distance, reach - enter, 0.02f);
        }
    }
};

TEST_F(PlacementTest, MovedBodyAndChildFollowTheirTransformsThroughTurnsAndReshapes) {
    using Step = std::function<void(engine::Transform & car, engine::BoxCollider & carBox,
                                    engine::BoxCollider & zoneBox, const std::function<void(int)>& slide)>;
    struct Case {
        const char* name;
        Step steps;
    };
    const Case cases[] = {
        {"slides without turning", [](auto&, auto&, auto&, const auto& slide) { slide(12); }},
        {"turned once, then slides",
         [](auto& car, auto&, auto&, const auto& slide) {
             car.setRotation(engine::Transform::euler({0, 37, 0}));
             slide(8);
         }},
        {"slides, turns, slides",
         [](auto& car, auto&, auto&, const auto& slide) {
             slide(6);
             car.setRotation(engine::Transform::euler({0, 90, 0}));
             slide(6);
         }},
        {"turns away and back to the same rotation",
         [](auto& car, auto&, auto&, const auto& slide) {
             slide(3);
             car.setRotation(engine::Transform::euler({0, 30, 0}));
             slide(3);
             // GLM takes w first, so this is the identity rotation: anything kept from the 30
             // degree turn must be replaced, not just added to.
             car.setRotation(glm::quat(1, 0, 0, 0));
             slide(3);
         }},
        {"half turn (negative zeros in the basis)",
         [](auto& car, auto&, auto&, const auto& slide) {
             car.setRotation(engine::Transform::euler({0, 180, 0}));
             slide(5);
         }},
        {"centres change while sliding turned",
         [](auto& car, auto& carBox, auto& zoneBox, const auto& slide) {
             car.setRotation(engine::Transform::euler({0, 60, 0}));
             slide(4);
             // The rotation stays at 60 degrees here, so a turned offset kept for as long as the
             // rotation is unchanged would be stale after this.
             carBox.setCenter({0.5f, 0.2f, -1.5f});
             zoneBox.setCenter({0, 0, -3});
             slide(4);
         }},
        {"sizes change while sliding turned",
         [](auto& car, auto& carBox, auto& zoneBox, const auto& slide) {
             car.setRotation(engine::Transform::euler({0, -45, 0}));
             slide(4);
             carBox.setSize({3, 1, 1});
             zoneBox.setSize({4, 1, 0.5f});
             slide(4);
         }},
        {"the child turns on its own",
         [](auto&, auto&, auto& zoneBox, const auto& slide) {
             slide(4);
             // The car's rotation is untouched, so a check of that alone would miss this turn. The
             // zone's box centre swings from ahead of its object to beside it.
             zoneBox.transform().setLocalRotation(engine::Transform::euler({0, 90, 0}));
             slide(4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& car = world.createObject("Car");
        car.setLayer(kCarLayer);
        car.transform().setPosition({3, 0.5f, 10});
        auto& carBox = car.addComponent<engine::BoxCollider>(vec3(2, 1, 4), vec3(0, 0.5f, 1));
        frozenBody(car);
        engine::GameObject& zone = world.createObject("Zone", &car.transform());
        zone.setLayer(kZoneLayer);
        zone.transform().setLocalPosition({0, 0, 1});
        auto& zoneBox = zone.addComponent<engine::BoxCollider>(vec3(3, 1, 2), vec3(0, 0.5f, 2));
        zoneBox.setIsTrigger(true);
        frames(1);
        const auto slide = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // Self space makes the move follow the car's heading without changing its
                // rotation. Unturned, slide(12) adds (1.2, 0, 8.4) and takes the car from (3, 0.5,
                // 10) to (4.2, 0.5, 18.4). The frame after each move keeps the moves from merging
                // into one jump.
                car.transform().translate({0.1f, 0, 0.7f}, engine::Space::Self);
                frames(1);
            }
        };
        c.steps(car.transform(), carBox, zoneBox, slide);
        expectBoxAt(carBox, kCarLayer, "car");
        expectBoxAt(zoneBox, kZoneLayer, "zone");
        // The next case starts at the same spot on the same layers, so this car has to go first or
        // its boxes could answer the new rays.
        world.destroy(car);
        frames(1);
    }
}

}  // namespace
