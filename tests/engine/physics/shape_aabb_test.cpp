// The physics service works out a box collider's bounds itself: they must be Bullet's to the bit, or
// the broadphase (and with it a seeded run) would change.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/physics/physics_world_impl.h"

namespace {

// Compares stricter than ==, which takes 0 and -0 for equal: here they read 0 and 2147483648. The
// bit_cast needs btVector3 to hold 32-bit floats; its unused fourth component is left out.
std::string bits(const btVector3& v) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += std::to_string(std::bit_cast<std::uint32_t>(v[i])) + " ";
    return s;
}

TEST(ShapeAabb, IsTheShapesOwnToTheBit) {
    struct Case {
        const char* name;
        btVector3 halfExtents;
        float margin;  // < 0: the shape's default
        btQuaternion rotation;
        btVector3 origin;
    };
    // Large origins beside small extents bring out rounding: near 1e5 neighbouring floats lie
    // 1/128 apart, so the same sum taken in another order can end in other bits.
    const Case cases[] = {
        {"upright car", {0.9f, 0.7f, 2.1f}, -1, btQuaternion::getIdentity(), {3.5f, 0.7f, 1234.567f}},
        {"turned about y",
         {0.9f, 0.7f, 2.1f},
         -1,
         btQuaternion(btVector3(0, 1, 0), 0.37f),
         {-3.5f, 0.7f, 88.8f}},
        {"tumbling",
         {0.35f, 0.75f, 1.1f},
         -1,
         btQuaternion(btVector3(1, 2, 3).normalized(), 2.2f),
         {0.1f, -7, 1e5f}},
        {"half turn (negative zeros)", {1, 1, 1}, -1, btQuaternion(btVector3(0, 0, 1), SIMD_PI), {0, 0, 0}},
        {"thin coin, own margin",
         {0.4f, 0.4f, 0.01f},
         0.2f,
         btQuaternion(btVector3(0, 1, 0), 1.0f),
         {2, 1, -40}},
        {"no margin", {5, 0.5f, 5}, 0.0f, btQuaternion(0.1f, 0.2f, 0.3f), {1e-3f, 2e-3f, 3e-3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btBoxShape box(c.halfExtents);
        // Bullet keeps a box's outer size when its margin changes and takes the margin off the
        // stored extents. The coin's 0.01 with margin 0.2 is stored as about -0.19, so bounds
        // built from the stored extents must add the margin back.
        if (c.margin >= 0) box.setMargin(c.margin);
        btCollisionObject o;
        o.setCollisionShape(&box);
        o.setWorldTransform(btTransform(c.rotation, c.origin));
        btVector3 lo, hi, bulletLo, bulletHi;
        engine::physics_detail::shapeAabb(o, lo, hi);
        box.getAabb(o.getWorldTransform(), bulletLo, bulletHi);
        EXPECT_EQ(bits(lo), bits(bulletLo));
        EXPECT_EQ(bits(hi), bits(bulletHi));
    }
    // Another shape keeps its own bounds.
    btSphereShape ball(0.5f);
    btCollisionObject o;
    o.setCollisionShape(&ball);
    o.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1, 2, 3)));
    btVector3 lo, hi;
    engine::physics_detail::shapeAabb(o, lo, hi);
    // Centre minus and plus the radius, 1 - 0.5 and 1 + 0.5 for x. These values are exact in
    // binary, so literals can be compared by their bits.
    EXPECT_EQ(bits(lo), bits(btVector3(0.5f, 1.5f, 2.5f)));
    EXPECT_EQ(bits(hi), bits(btVector3(1.5f, 2.5f, 3.5f)));
}

}  // namespace
