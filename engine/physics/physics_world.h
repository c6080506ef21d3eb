#pragma once
// The physics service: owns a Bullet dynamics world and drives it from the World's fixed step. Add it
// with world.addService(std::make_unique<PhysicsWorld>()) before the scene's colliders wake.
//
// One fixed step (World step 4, after the behaviours' fixedUpdate), fixedStep(world, dt):
//   1. colliders and bodies moved by their transform (static colliders, kinematic or fully frozen
//      bodies, triggers, colliders on children of a body) take their transform, and dynamic bodies
//      whose transform game code set jump to it; only transforms whose version changed cost anything
//   2. Bullet advances exactly dt (the World's accumulator is the only owner of time)
//   3. dynamic bodies are written back to their transforms
//   4. trigger enter/exit and contact begin, one per collider pair however often Bullet reports it,
//      go to the behaviours of both sides, in a stable order, each call inside world.guard(...).
//      Bullet changes asked for during these callbacks (enable, disable, resize, destroy) wait until
//      the callbacks are over; a collider disabled or destroyed meanwhile gets no further events.
//
// Pairs of two colliders that both lack a rigid body, and pairs whose layers may not touch, are never
// tested (static scenery, coins and road
// triggers overlap a lot and never need to hear about each other).
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/service.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

class PhysicsWorld : public Service {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t layerBit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
    }

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);  // default (0, -9.81, 0)

    // Which layers may touch which (both ways; every pair may at first). Colliders on layers that may
    // not touch are never tested, so they cost nothing and report nothing. Set it while the scene
    // builds: a pair that already overlaps when its rule changes keeps its old state until it parts.
    // Ray casts ignore the matrix (they have their own layer mask).
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // First collider along the ray (triggers included) within maxDistance, on a layer in layerMask.
    // The direction need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers);

    // Pushes moved transforms into Bullet now (ray casts and fixed steps do this themselves).
    void syncTransforms();

    void fixedStep(World& world, float dt) override;
    // A freshly built scene's colliders and bodies go into Bullet at once, not at its first step; what
    // the scene's first frame creates as its behaviours start (the player's bike) joins at the end of
    // that frame, the start-up's own, rather than in the first frame of play.
    void sceneBuilt(World& world) override;
    void beginFrame(World& world) override;
    void endFrame(World& world) override;

    // The service of this world, or null; a missing service is logged once per process.
    static PhysicsWorld* of(World& world);

    // Diagnostics.
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    std::size_t touchingPairCount() const;

private:
    enum class SceneStart { None, Built, FirstFrame };
    SceneStart sceneStart_ = SceneStart::None;
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
