#pragma once
// Inside of the physics service, shared by its parts and by collider.cpp and rigidbody.cpp only:
//   physics_world.cpp         the service's API, Bullet's world, and the fixed step (sync, write-back)
//   physics_registration.cpp  colliders and bodies coming and going, and rebuilding their Bullet objects
//   physics_pairs.cpp         which pairs are tested, tracking touching pairs, and dispatching the events
//   dynamics_world.cpp        Bullet's world, its per-step work cut to the few bodies it moves
// Game code includes physics_world.h and never sees Bullet.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class Transform;

namespace physics_detail {

struct BodyProxy;

// How a collider sits in Bullet.
enum class Role {
    Static,    // no rigid body: its own static object, moved by its transform
    Follower,  // belongs to a body but is not its shape: its own kinematic object, moved by its transform
    Primary,   // the shape of its body's btRigidBody (the first solid collider on the body's own object)
};

struct ColliderProxy {
    Collider* collider = nullptr;  // null once unregistered (the record waits for the callbacks to end)
    std::uint64_t id = 0;          // registration order: stable pair keys and event order
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object for Static and Follower
    BodyProxy* body = nullptr;                  // the attached body, when it is registered
    Role role = Role::Static;
    glm::vec3 builtScale{1.0f};         // lossy scale the shape was made for
    glm::vec3 offset{0.0f};             // centre x lossy scale, in the object's rotated frame
    unsigned long long version = 0;     // transform version last pushed into Bullet
    const Transform* parent = nullptr;  // parent when the attachment was last resolved
    bool inWorld = false;
    bool dirty = false;
    std::size_t slot = 0;
    // The enlarged box the broadphase holds for an own object (Static, Follower): moves inside it
    // leave the broadphase alone. Empty (min > max) until the first move after joining the world.
    btVector3 fatMin{1, 1, 1}, fatMax{0, 0, 0};
    btCollisionObject* bulletObject() const;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;  // null once unregistered
    std::uint64_t id = 0;
    std::unique_ptr<btEmptyShape> emptyShape;
    std::unique_ptr<btRigidBody> body;
    ColliderProxy* primary = nullptr;
    bool dynamic = false;  // as built into Bullet
    bool inWorld = false;
    bool dirty = false;
    unsigned long long version = 0;
    std::size_t slot = 0;
    btVector3 fatMin{1, 1, 1}, fatMax{0, 0, 0};  // as for colliders, for moves by its transform
    glm::vec3 velocityBeforeStep{0.0f};  // what contacts report: the approach, not the solver's answer
};

// Which layers may touch which: a symmetric 32 x 32 matrix of bits, all set at first.
class LayerMatrix {
public:
    LayerMatrix() { masks_.fill(~0u); }
    bool collide(int a, int b) const { return inRange(a) && inRange(b) && (masks_[idx(a)] >> idx(b)) & 1u; }
    void set(int a, int b, bool on) {
        if (!inRange(a) || !inRange(b)) return;
        if (on) {
            masks_[idx(a)] |= 1u << idx(b);
            masks_[idx(b)] |= 1u << idx(a);
        } else {
            masks_[idx(a)] &= ~(1u << idx(b));
            masks_[idx(b)] &= ~(1u << idx(a));
        }
    }

private:
    static bool inRange(int l) { return l >= 0 && l < 32; }
    static unsigned idx(int l) { return static_cast<unsigned>(l); }
    std::array<std::uint32_t, 32> masks_{};
};

enum class PairKind : std::uint8_t { Trigger, Contact };

struct TouchPair {
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    PairKind kind = PairKind::Contact;
    glm::vec3 point{0.0f};
    glm::vec3 normalTowardA{0.0f};
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
};

inline btCollisionObject* ColliderProxy::bulletObject() const {
    if (role == Role::Primary) return body ? body->body.get() : nullptr;
    return object.get();
}

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline ColliderProxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

inline btTransform makeTransform(const glm::vec3& pivot, const glm::quat& rotation, const glm::vec3& offset) {
    return btTransform(toBt(rotation), toBt(pivot + rotation * offset));
}

// An object's box as its shape's getAabb makes it; a box shape's is worked out here, not through
// Bullet's virtual call (the same sums in the same order, so the same floats).
inline void shapeAabb(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) {
        shape.getAabb(o.getWorldTransform(), lo, hi);
        return;
    }
    const auto& box = static_cast<const btBoxShape&>(shape);
    btTransformAabb(box.getHalfExtentsWithoutMargin(), box.getMargin(), o.getWorldTransform(), lo, hi);
}

// Every object is in every group: our own pair rules decide which pairs are tested.
inline constexpr int kGroupAll = btBroadphaseProxy::AllFilter;

// The pair rules (physics_pairs.cpp), for the broadphase and the narrowphase alike.
std::unique_ptr<btCollisionDispatcher> makePairDispatcher(btCollisionConfiguration* config,
                                                          const LayerMatrix& layers);
std::unique_ptr<btOverlapFilterCallback> makePairFilter(const LayerMatrix& layers);

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using ColliderProxy = physics_detail::ColliderProxy;
    using BodyProxy = physics_detail::BodyProxy;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // ---- registration (Collider and Rigidbody enable/disable hooks)
    void registerCollider(Collider& c);
    void unregisterCollider(Collider& c);
    void colliderChanged(ColliderProxy& p);  // shape, centre or trigger flag
    void registerBody(Rigidbody& rb);
    void unregisterBody(Rigidbody& rb);
    void bodyModeChanged(BodyProxy& b);  // dynamic <-> moved by transform
    void applyBodySettings(BodyProxy& b);

    // ---- structural changes: queued, applied by flush() at the next sync (fixed step, ray cast) or when
    // the contact callbacks end; a collider and its body created in one frame are built once
    void markDirty(ColliderProxy& p);
    void markDirty(BodyProxy& b);
    void flush();
    void rebuildCollider(ColliderProxy& p);
    static bool mayBePrimary(const ColliderProxy& p, const BodyProxy* body);
    void takeShape(ColliderProxy& p);
    void placeObject(ColliderProxy& p);
    bool reshapeInPlace(ColliderProxy& p);
    void rebuildBody(BodyProxy& b);
    BodyProxy* resolveBody(const Collider& c) const;
    void removeFromWorld(ColliderProxy& p);
    void removeFromWorld(BodyProxy& b);
    void placeBody(BodyProxy& b, bool teleport);

    // ---- the step
    void sync();
    void refreshBox(btCollisionObject& o, btVector3& fatMin, btVector3& fatMax);
    static constexpr btScalar kBoxMargin = 1.0f;   // how far a collider may move before its box follows
    static constexpr btScalar kBoxLead = 4.0f;     // stretch ahead, per unit moved since the last box
    static constexpr btScalar kBoxMaxLead = 8.0f;  // and at most this far
    void rememberVelocities();
    void forgetUnansweredContacts();
    void writeBack();
    void collectPairs();
    void dispatch(World& world);
    glm::vec3 velocityOf(const ColliderProxy& p) const;

    PhysicsWorld& owner;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    physics_detail::LayerMatrix layers;  // before the dispatcher and filter that read it

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<ColliderProxy*> dirtyColliders;
    std::vector<BodyProxy*> dirtyBodies;
    std::vector<std::unique_ptr<ColliderProxy>> deadColliders;
    std::vector<std::unique_ptr<BodyProxy>> deadBodies;
    std::uint64_t nextId = 1;
    bool dispatching = false;

    // What sync() visits: the transforms of registered colliders and bodies are watched, and only those
    // that changed since the last sync are looked at (a race holds hundreds of colliders, a step moves a
    // dozen).
    struct Watched {
        std::vector<BodyProxy*> bodies;
        std::vector<ColliderProxy*> colliders;
    };
    std::unordered_map<const Transform*, Watched> watched;
    std::vector<Transform*> moved;
    std::vector<BodyProxy*> movedBodies;         // scratch of sync()
    std::vector<ColliderProxy*> movedColliders;  // scratch of sync()
    void watch(Transform& t, BodyProxy* b, ColliderProxy* c);
    void unwatch(Transform& t, const BodyProxy* b, const ColliderProxy* c);

    using Pair = physics_detail::TouchPair;
    using Kind = physics_detail::PairKind;
    // Touching pairs, sorted by (a->id, b->id) with a->id < b->id.
    std::vector<Pair> touching;  // state after the last step
    std::vector<Pair> current;   // scratch: pairs found this step
    std::vector<Pair> merged;    // scratch
    std::vector<Pair> enters;    // scratch
    std::vector<Pair> exits;     // scratch
    void erasePairsOf(const ColliderProxy& p);
};

}  // namespace engine
