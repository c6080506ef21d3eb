#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::BodyProxy;
using physics_detail::ColliderProxy;
using physics_detail::makeTransform;
using physics_detail::proxyOf;
using physics_detail::Role;
using physics_detail::toBt;
using physics_detail::toGlm;

// ---------------------------------------------------------------- service

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    impl_->layers.set(a, b, collide);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return impl_->layers.collide(a, b);
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->gravity = g;
    impl_->dynamics->setGravity(toBt(g));  // bodies with useGravity off keep their own zero gravity
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::touchingPairCount() const {
    return impl_->touching.size();
}

PhysicsWorld* PhysicsWorld::of(World& world) {
    PhysicsWorld* pw = world.findService<PhysicsWorld>();
    static bool warned = false;
    if (!pw && !warned) {
        warned = true;
        Log::error("No PhysicsWorld service: colliders and rigid bodies do nothing");
    }
    return pw;
}

void PhysicsWorld::syncTransforms() {
    impl_->sync();
}

void PhysicsWorld::fixedStep(World& world, float dt) {
    impl_->sync();
    impl_->rememberVelocities();
    impl_->forgetUnansweredContacts();
    impl_->dynamics->stepSimulation(dt, 0);  // exactly one step of dt: the World's accumulator owns time
    impl_->writeBack();
    impl_->collectPairs();
    impl_->dispatch(world);
}

void PhysicsWorld::sceneBuilt(World&) {
    impl_->sync();
    sceneStart_ = SceneStart::Built;
}

void PhysicsWorld::beginFrame(World&) {
    // A scene built at the end of a frame starts in the next one.
    if (sceneStart_ == SceneStart::Built) sceneStart_ = SceneStart::FirstFrame;
}

void PhysicsWorld::endFrame(World&) {
    if (sceneStart_ != SceneStart::FirstFrame) return;
    sceneStart_ = SceneStart::None;
    impl_->sync();
}

namespace {

struct LayeredRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayeredRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p || !p->collider) return false;
        const int layer = p->collider->layer();
        if (layer < 0 || layer >= 32) return layerMask == PhysicsWorld::kAllLayers;
        return (layerMask & PhysicsWorld::layerBit(layer)) != 0;
    }
    std::uint32_t layerMask;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f) || layerMask == 0) return std::nullopt;
    impl_->sync();
    const glm::vec3 dir = direction / len;
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        // "No limit": just past the farthest corner of everything in the world.
        btVector3 lo, hi;
        impl_->dynamics->getBroadphase()->getBroadphaseAabb(lo, hi);
        const glm::vec3 a = toGlm(lo) - origin;
        const glm::vec3 b = toGlm(hi) - origin;
        const glm::vec3 far = glm::max(glm::abs(a), glm::abs(b));
        reach = glm::length(far) + 1.0f;
    }
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * reach);
    LayeredRayCallback cb(from, to, layerMask);
    impl_->dynamics->rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    ColliderProxy* p = proxyOf(cb.m_collisionObject);
    if (!p || !p->collider) return std::nullopt;
    const float distance = cb.m_closestHitFraction * reach;
    if (distance > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.collider = p->collider;
    hit.distance = distance;
    hit.point = origin + dir * distance;
    const glm::vec3 n = toGlm(cb.m_hitNormalWorld);
    const float nl = glm::length(n);
    hit.normal = nl > 0.0f ? n / nl : -dir;
    return hit;
}

// ---------------------------------------------------------------- impl: setup

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    // A race touches a few dozen pairs at once, not Bullet's default of 4096 pooled manifolds and
    // algorithms (4 MB made up front); past the pool Bullet allocates them one by one.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = physics_detail::makePairDispatcher(config.get(), layers);
    auto dbvt = std::make_unique<btDbvtBroadphase>();
    // New and moved boxes find their pairs in the step's one pass over the moving set, not each on its
    // own as it is added or grows: a magnet pickup growing every coin's box costs one pass, not one each.
    dbvt->m_deferedcollide = true;
    broadphase = std::move(dbvt);
    pairFilter = physics_detail::makePairFilter(layers);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<physics_detail::DynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                               solver.get(), config.get());
    dynamics->setGravity(toBt(gravity));
    // Idle colliders cost nothing: sync() refreshes the boxes of what moved, Bullet those it moves.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components may outlive the service: cut their links first, then empty Bullet's world before it goes.
    for (auto& [t, w] : watched) {
        for (std::size_t i = 0; i < w.bodies.size() + w.colliders.size(); ++i)
            const_cast<Transform*>(t)->unwatch();
    }
    watched.clear();
    for (auto& p : colliders) {
        p->collider->proxy_ = nullptr;
        p->collider->physics_ = nullptr;
    }
    for (auto& b : bodies) {
        b->rigidbody->proxy_ = nullptr;
        b->rigidbody->physics_ = nullptr;
    }
    for (auto* list : {&colliders, &deadColliders})
        for (auto& p : *list) removeFromWorld(*p);
    for (auto* list : {&bodies, &deadBodies})
        for (auto& b : *list) removeFromWorld(*b);
    colliders.clear();
    deadColliders.clear();
    bodies.clear();
    deadBodies.clear();
}

// ---------------------------------------------------------------- impl: the step

void PhysicsWorld::Impl::sync() {
    // The proxies of what moved, in the order of the lists they sit in (the order Bullet hears of the
    // moves in, as when every proxy was looked at).
    movedBodies.clear();
    movedColliders.clear();
    for (Transform* t : moved) {
        t->takenOffMovedList();
        const auto* w = static_cast<const Watched*>(t->watchRecord());
        if (!w) continue;
        for (BodyProxy* b : w->bodies) movedBodies.push_back(b);  // one or two each: no range insert
        for (ColliderProxy* c : w->colliders) movedColliders.push_back(c);
    }
    moved.clear();
    auto bySlot = [](const auto* a, const auto* b) { return a->slot < b->slot; };
    std::sort(movedBodies.begin(), movedBodies.end(), bySlot);
    std::sort(movedColliders.begin(), movedColliders.end(), bySlot);
    for (BodyProxy* bp : movedBodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld || b.dirty) continue;
        Transform& t = b.rigidbody->transform();
        const unsigned long long v = t.version();
        if (v == b.version) continue;
        if (b.primary && t.lossyScale() != b.primary->builtScale) {
            markDirty(*b.primary);
            continue;
        }
        placeBody(b, false);
        refreshBox(*b.body, b.fatMin, b.fatMax);
    }
    for (ColliderProxy* pp : movedColliders) {
        ColliderProxy& p = *pp;
        if (!p.inWorld || p.dirty || p.role == Role::Primary || !p.object) continue;
        Transform& t = p.collider->transform();
        const unsigned long long v = t.version();
        if (v == p.version) continue;
        if (t.parent() != p.parent || t.lossyScale() != p.builtScale) {
            markDirty(p);  // may belong to another body now, or needs a scaled shape
            continue;
        }
        p.version = v;
        p.object->setWorldTransform(makeTransform(t.position(), t.rotation(), p.offset));
        refreshBox(*p.object, p.fatMin, p.fatMax);
    }
    if (!dispatching &&
        (!dirtyColliders.empty() || !dirtyBodies.empty() || !deadColliders.empty() || !deadBodies.empty()))
        flush();
}

// Bullet's own box for the object (with its contact threshold, as updateSingleAabb makes it); the
// broadphase gets a box enlarged around it only once it leaves the last one. Pairs whose enlarged boxes
// overlap are tested by the narrow phase, which decides every contact from the real shapes.
void PhysicsWorld::Impl::refreshBox(btCollisionObject& o, btVector3& fatMin, btVector3& fatMax) {
    btVector3 lo, hi;
    physics_detail::shapeAabb(o, lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const btVector3& fl = fatMin;
    const btVector3& fh = fatMax;
    if (lo.x() >= fl.x() && lo.y() >= fl.y() && lo.z() >= fl.z() && hi.x() <= fh.x() && hi.y() <= fh.y() &&
        hi.z() <= fh.z())
        return;
    // Traffic keeps moving the same way: stretch the new box ahead along the move since the last one
    // (bounded, so a teleport does not make a huge box) and it is left far less often.
    btVector3 ahead(0, 0, 0), behind(0, 0, 0);
    if (fl.x() <= fh.x()) {
        const btVector3 moved = lo - (fl + btVector3(kBoxMargin, kBoxMargin, kBoxMargin));
        for (int i = 0; i < 3; ++i) {
            const btScalar stretch = std::min(std::abs(moved[i]) * kBoxLead, kBoxMaxLead);
            (moved[i] > 0 ? ahead : behind)[i] = stretch;
        }
    }
    const btVector3 margin(kBoxMargin, kBoxMargin, kBoxMargin);
    fatMin = lo - margin - behind;
    fatMax = hi + margin + ahead;
    dynamics->getBroadphase()->setAabb(o.getBroadphaseHandle(), fatMin, fatMax, dispatcher.get());
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.dynamic || !b.inWorld) continue;
        Transform& t = b.rigidbody->transform();
        const btTransform& xf = b.body->getWorldTransform();
        const glm::quat rot = toGlm(xf.getRotation());
        const glm::vec3 offset = b.primary ? b.primary->offset : glm::vec3(0.0f);
        const glm::vec3 pos = toGlm(xf.getOrigin()) - rot * offset;
        if (pos != t.position()) t.setPosition(pos);
        if (rot != t.rotation()) t.setRotation(rot);
        b.version = t.version();
    }
}

// Bullet keeps a manifold's points from step to step and drops one only once it separates or slides
// away; a collider passing straight through a trigger keeps a point that only gets deeper, so the pair
// would stay touching until the broadphase boxes part. Pairs without a response need no such memory:
// what touches is what the narrow phase finds this step.
void PhysicsWorld::Impl::forgetUnansweredContacts() {
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0 && !dispatcher->needsResponse(m->getBody0(), m->getBody1()))
            m->clearManifold();
    }
}

void PhysicsWorld::Impl::rememberVelocities() {
    for (auto& b : bodies)
        if (b->dynamic && b->inWorld) b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
}

glm::vec3 PhysicsWorld::Impl::velocityOf(const ColliderProxy& p) const {
    if (!p.body || !p.body->inWorld) return glm::vec3(0.0f);
    // Bodies moved by their transform get their velocity from Bullet, derived from the last move.
    return p.body->dynamic ? p.body->velocityBeforeStep : toGlm(p.body->body->getLinearVelocity());
}

}  // namespace engine
