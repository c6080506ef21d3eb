#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::BodyProxy;
using physics_detail::LayerMatrix;
using physics_detail::ColliderProxy;
using physics_detail::Role;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Contact points deeper than this (or touching) make a pair "touching"; Bullet keeps slightly separated
// points in its manifolds for a while, which must not count.
constexpr btScalar kTouchTolerance = 1e-3f;
// Every object is in every group: our own filter below decides which pairs are tested.
constexpr int kGroupAll = btBroadphaseProxy::AllFilter;

ColliderProxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

// One rule for the broadphase and the narrowphase: live colliders, not both without a body, not two
// colliders of the same body, and layers that the matrix lets touch.
bool shouldPair(const LayerMatrix& layers, const btCollisionObject* a, const btCollisionObject* b) {
    const ColliderProxy* pa = proxyOf(a);
    const ColliderProxy* pb = proxyOf(b);
    if (!pa || !pb || !pa->collider || !pb->collider) return false;
    if (!pa->body && !pb->body) return false;
    if (pa->body == pb->body) return false;
    return layers.collide(pa->collider->gameObject().layer(), pb->collider->gameObject().layer());
}

// Bullet skips static/kinematic pairs; traffic moved by its transform must still report contacts with
// other traffic and with barriers, so every allowed pair is tested. Response stays Bullet's rule: only
// when one side is dynamic and neither is a trigger.
class PairDispatcher : public btCollisionDispatcher {
public:
    PairDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
        : btCollisionDispatcher(config), layers_(layers) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return shouldPair(layers_, a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }

private:
    const LayerMatrix& layers_;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return shouldPair(layers_, static_cast<const btCollisionObject*>(p0->m_clientObject),
                          static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const LayerMatrix& layers_;
};

btTransform makeTransform(const glm::vec3& pivot, const glm::quat& rotation, const glm::vec3& offset) {
    return btTransform(toBt(rotation), toBt(pivot + rotation * offset));
}

bool doomed(const Collider& c) {
    if (c.isDestroyRequested()) return true;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->gameObject().isDestroyRequested()) return true;
    return false;
}

bool samePair(const physics_detail::TouchPair& x, const physics_detail::TouchPair& y) {
    return x.a->id == y.a->id && x.b->id == y.b->id;
}
bool pairLess(const physics_detail::TouchPair& x, const physics_detail::TouchPair& y) {
    return x.a->id != y.a->id ? x.a->id < y.a->id : x.b->id < y.b->id;
}

}  // namespace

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
    impl_->dynamics->stepSimulation(dt, 0);  // exactly one step of dt: the World's accumulator owns time
    impl_->writeBack();
    impl_->collectPairs();
    impl_->dispatch(world);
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
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<PairDispatcher>(config.get(), layers);
    broadphase = std::make_unique<btDbvtBroadphase>();
    pairFilter = std::make_unique<PairFilter>(layers);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         config.get());
    dynamics->setGravity(toBt(gravity));
    // Idle colliders cost nothing: sync() refreshes the boxes of what moved, Bullet those of live bodies.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components may outlive the service: cut their links first, then empty Bullet's world before it goes.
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

// ---------------------------------------------------------------- impl: registration

void PhysicsWorld::Impl::registerCollider(Collider& c) {
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    p->id = nextId++;
    p->slot = colliders.size();
    c.proxy_ = p.get();
    c.physics_ = &owner;
    ColliderProxy& ref = *p;
    colliders.push_back(std::move(p));
    markDirty(ref);
}

void PhysicsWorld::Impl::unregisterCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    if (!p) return;
    erasePairsOf(*p);  // silently: no exit callbacks for a collider that went away
    p->collider = nullptr;
    if (p->role == Role::Primary && p->body) {
        // The body keeps this shape (owned by the dead record) until its rebuild in flush().
        p->body->primary = nullptr;
        markDirty(*p->body);
    }
    // Out of the live list (swap and pop), into the dead list until the callbacks are over.
    const std::size_t slot = p->slot;
    std::unique_ptr<ColliderProxy> owned = std::move(colliders[slot]);
    if (slot + 1 != colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    deadColliders.push_back(std::move(owned));
}

void PhysicsWorld::Impl::colliderChanged(ColliderProxy& p) {
    markDirty(p);
}

void PhysicsWorld::Impl::registerBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    auto b = std::make_unique<BodyProxy>();
    b->rigidbody = &rb;
    b->id = nextId++;
    b->slot = bodies.size();
    b->emptyShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b->emptyShape.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(nullptr);
    rb.proxy_ = b.get();
    rb.physics_ = &owner;
    BodyProxy& ref = *b;
    bodies.push_back(std::move(b));
    markDirty(ref);
    // Colliders below this object may belong to it now.
    for (auto& p : colliders)
        if (p->collider->transform().isChildOf(rb.transform())) markDirty(*p);
}

void PhysicsWorld::Impl::unregisterBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    if (b->dynamic && b->inWorld) {
        rb.velocity_ = toGlm(b->body->getLinearVelocity());
        rb.angularVelocity_ = toGlm(b->body->getAngularVelocity());
    }
    rb.proxy_ = nullptr;
    rb.physics_ = nullptr;
    b->rigidbody = nullptr;  // leaves Bullet in flush(), before its colliders get shapes of their own
    for (auto& p : colliders) {
        if (p->body != b) continue;
        p->body = nullptr;  // re-resolved by the rebuild: static, or an outer body
        if (p->role == Role::Primary) p->role = Role::Static;
        markDirty(*p);
    }
    b->primary = nullptr;
    const std::size_t slot = b->slot;
    std::unique_ptr<BodyProxy> owned = std::move(bodies[slot]);
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    deadBodies.push_back(std::move(owned));
}

void PhysicsWorld::Impl::bodyModeChanged(BodyProxy& b) {
    markDirty(b);
}

void PhysicsWorld::Impl::markDirty(ColliderProxy& p) {
    if (p.dirty) return;
    p.dirty = true;
    dirtyColliders.push_back(&p);
}

void PhysicsWorld::Impl::markDirty(BodyProxy& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies.push_back(&b);
}

void PhysicsWorld::Impl::erasePairsOf(const ColliderProxy& p) {
    std::erase_if(touching, [&](const Pair& x) { return x.a == &p || x.b == &p; });
}

// ---------------------------------------------------------------- impl: building Bullet objects

void PhysicsWorld::Impl::removeFromWorld(ColliderProxy& p) {
    if (!p.inWorld) return;
    p.inWorld = false;
    if (p.role != Role::Primary && p.object) dynamics->removeCollisionObject(p.object.get());
}

void PhysicsWorld::Impl::removeFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    b.inWorld = false;
    dynamics->removeRigidBody(b.body.get());
    if (b.primary) b.primary->inWorld = false;
}

PhysicsWorld::Impl::BodyProxy* PhysicsWorld::Impl::resolveBody(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    if (!rb || rb->physics_ != &owner) return nullptr;
    return rb->proxy_;
}

void PhysicsWorld::Impl::flush() {
    // Order matters: a body never keeps a shape that its collider is about to replace or free.
    for (auto& b : deadBodies) removeFromWorld(*b);
    while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        std::vector<ColliderProxy*> cs;
        cs.swap(dirtyColliders);
        for (ColliderProxy* p : cs) {
            p->dirty = false;
            if (p->collider) rebuildCollider(*p);
        }
        std::vector<BodyProxy*> bs;
        bs.swap(dirtyBodies);
        for (BodyProxy* b : bs) {
            b->dirty = false;
            if (b->rigidbody) rebuildBody(*b);
        }
    }
    for (auto& p : deadColliders) removeFromWorld(*p);
    deadColliders.clear();
    deadBodies.clear();
}

void PhysicsWorld::Impl::rebuildCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    Transform& t = c.transform();
    BodyProxy* oldBody = p.body;
    const bool wasPrimary = p.role == Role::Primary;
    if (wasPrimary && oldBody) {
        removeFromWorld(*oldBody);  // it uses the shape we are about to replace
        markDirty(*oldBody);
    } else {
        removeFromWorld(p);
    }

    BodyProxy* body = resolveBody(c);
    const glm::vec3 scale = t.lossyScale();
    p.shape = c.makeShape(scale);
    p.builtScale = scale;
    p.offset = c.localCenter() * scale;
    p.parent = t.parent();
    p.version = t.version();
    p.body = body;

    const bool canBePrimary = body && !c.isTrigger() && &body->rigidbody->gameObject() == &c.gameObject() &&
                              (!body->primary || body->primary == &p);
    if (wasPrimary && oldBody && (oldBody != body || !canBePrimary)) {
        oldBody->primary = nullptr;  // it picks another collider, or none
    }
    if (canBePrimary) {
        p.role = Role::Primary;
        p.object.reset();
        body->primary = &p;
        if (body->inWorld) removeFromWorld(*body);
        markDirty(*body);  // takes the new shape
        return;
    }

    p.role = body ? Role::Follower : Role::Static;
    if (!p.object) p.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    int flags =
        p.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setUserPointer(&p);
    o.setWorldTransform(makeTransform(t.position(), t.rotation(), p.offset));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    // Asleep, as Bullet keeps its own static bodies: not refreshed every step, yet still tested in pairs
    // (our dispatcher ignores activation).
    o.forceActivationState(ISLAND_SLEEPING);
    dynamics->addCollisionObject(&o, kGroupAll, kGroupAll);
    p.inWorld = true;
}

void PhysicsWorld::Impl::rebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    if (b.inWorld) removeFromWorld(b);
    // Take over the velocities across a change of mode.
    const bool dynamic = !rb.movedByTransform();
    if (b.dynamic && !dynamic) {
        rb.velocity_ = toGlm(b.body->getLinearVelocity());
        rb.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    }
    const bool wasDynamic = b.dynamic;
    b.dynamic = dynamic;

    // A body without a shape picks the first solid collider on its own object.
    if (!b.primary) {
        for (auto& p : colliders) {
            if (p->body != &b || p->role != Role::Follower || p->dirty) continue;
            if (p->collider->isTrigger() || &p->collider->gameObject() != &rb.gameObject()) continue;
            removeFromWorld(*p);
            p->object.reset();
            p->role = Role::Primary;
            b.primary = p.get();
            break;
        }
    }
    btRigidBody& body = *b.body;
    body.setCollisionShape(b.primary ? b.primary->shape.get()
                                     : static_cast<btCollisionShape*>(b.emptyShape.get()));
    body.setUserPointer(b.primary);
    applyBodySettings(b);
    if (dynamic && !wasDynamic) {
        body.setLinearVelocity(toBt(rb.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(toBt(rb.angularVelocity_) * body.getAngularFactor());
    }
    if (!dynamic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setActivationState(DISABLE_DEACTIVATION);
    placeBody(b, true);
    dynamics->addRigidBody(&body, kGroupAll, kGroupAll);
    // addRigidBody hands world gravity to every dynamic body: put ours back.
    applyBodySettings(b);
    b.inWorld = true;
    if (b.primary) {
        b.primary->inWorld = true;
        b.primary->version = b.version;
    }
}

void PhysicsWorld::Impl::applyBodySettings(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    auto damping = [](float perSecond) {
        return std::clamp(1.0f - std::exp(-std::max(0.0f, perSecond)), 0.0f, 1.0f);
    };
    body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    const RigidbodyConstraints c = rb.constraints_;
    auto axis = [&](RigidbodyConstraints f) { return hasAll(c, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.dynamic) {
        btVector3 inertia(0, 0, 0);
        if (b.primary) body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
        body.setCollisionFlags(flags);
    } else {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.updateInertiaTensor();
    if (b.dynamic && rb.useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Frozen axes stay still even when velocities were set before the freeze.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

void PhysicsWorld::Impl::placeBody(BodyProxy& b, bool teleport) {
    Transform& t = b.rigidbody->transform();
    const glm::vec3 offset = b.primary ? b.primary->offset : glm::vec3(0.0f);
    const btTransform xf = makeTransform(t.position(), t.rotation(), offset);
    btRigidBody& body = *b.body;
    if (b.dynamic || teleport) {
        // A jump, not a motion: no velocity comes from it.
        body.setCenterOfMassTransform(xf);
        body.setInterpolationWorldTransform(xf);
    } else {
        // Moved by its transform: Bullet derives the body's velocity from the previous pose.
        body.setWorldTransform(xf);
    }
    b.version = t.version();
}

// ---------------------------------------------------------------- impl: the step

void PhysicsWorld::Impl::sync() {
    for (auto& bp : bodies) {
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
        dynamics->updateSingleAabb(b.body.get());
    }
    for (auto& pp : colliders) {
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
        dynamics->updateSingleAabb(p.object.get());
    }
    if (!dispatching) flush();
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

void PhysicsWorld::Impl::rememberVelocities() {
    for (auto& b : bodies)
        if (b->dynamic && b->inWorld) b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
}

glm::vec3 PhysicsWorld::Impl::velocityOf(const ColliderProxy& p) const {
    if (!p.body || !p.body->inWorld) return glm::vec3(0.0f);
    // Bodies moved by their transform get their velocity from Bullet, derived from the last move.
    return p.body->dynamic ? p.body->velocityBeforeStep : toGlm(p.body->body->getLinearVelocity());
}

void PhysicsWorld::Impl::collectPairs() {
    current.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        int best = -1;
        for (int k = 0; k < points; ++k)
            if (m->getContactPoint(k).getDistance() <= kTouchTolerance &&
                (best < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()))
                best = k;
        if (best < 0) continue;
        ColliderProxy* a = proxyOf(m->getBody0());
        ColliderProxy* b = proxyOf(m->getBody1());
        if (!a || !b || !a->collider || !b->collider || a == b) continue;
        const btManifoldPoint& cp = m->getContactPoint(best);
        Pair pair;
        pair.point = (toGlm(cp.getPositionWorldOnA()) + toGlm(cp.getPositionWorldOnB())) * 0.5f;
        pair.normalTowardA = toGlm(cp.m_normalWorldOnB);  // Bullet's normal points from B to A
        if (a->id > b->id) {
            std::swap(a, b);
            pair.normalTowardA = -pair.normalTowardA;
        }
        pair.a = a;
        pair.b = b;
        pair.kind = a->collider->isTrigger() || b->collider->isTrigger() ? Kind::Trigger : Kind::Contact;
        pair.velocityA = velocityOf(*a);
        pair.velocityB = velocityOf(*b);
        current.push_back(pair);
    }
    // Bullet may hold several manifolds for one pair: one entry each.
    std::sort(current.begin(), current.end(), pairLess);
    current.erase(std::unique(current.begin(), current.end(), samePair), current.end());

    // Merge with the previous state. Colliders whose object is being destroyed neither start nor end
    // pairs: they go silently at the end of the frame.
    merged.clear();
    enters.clear();
    exits.clear();
    auto isDoomed = [](const Pair& x) { return doomed(*x.a->collider) || doomed(*x.b->collider); };
    std::size_t i = 0, j = 0;
    while (i < touching.size() || j < current.size()) {
        if (j == current.size() || (i < touching.size() && pairLess(touching[i], current[j]))) {
            const Pair& old = touching[i++];
            if (isDoomed(old)) {
                merged.push_back(old);
            } else if (old.kind == Kind::Trigger) {
                exits.push_back(old);
            }
        } else if (i == touching.size() || pairLess(current[j], touching[i])) {
            const Pair& now = current[j++];
            if (isDoomed(now)) continue;
            merged.push_back(now);
            enters.push_back(now);
        } else {
            const Pair& old = touching[i++];
            const Pair& now = current[j++];
            merged.push_back(now);
            if (now.kind != old.kind && !isDoomed(now)) enters.push_back(now);  // trigger flag flipped
        }
    }
    touching.swap(merged);
}

namespace {

// Behaviours that hear about a collider's events: those on its object, then those on its body's object.
void receivers(Collider& c, std::vector<Ref<Behaviour>>& out) {
    out.clear();
    for (Behaviour* b : c.gameObject().getComponents<Behaviour>()) out.emplace_back(b);
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        for (Behaviour* b : rb->gameObject().getComponents<Behaviour>()) out.emplace_back(b);
}

}  // namespace

void PhysicsWorld::Impl::dispatch(World& world) {
    if (enters.empty() && exits.empty()) return;
    dispatching = true;
    std::vector<Ref<Behaviour>> targets;
    auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other, const auto& call) {
        Collider* s = self.get();
        if (!s || !other) return;
        receivers(*s, targets);
        for (auto& r : targets) {
            Behaviour* b = r.get();
            Collider* o = other.get();
            if (!b || !o || !b->isActiveAndEnabled()) continue;
            call(*b, *o);
        }
    };
    // Exits first: a collider that leaves one zone and enters the next hears it in that order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool entering = pass == 1;
        for (const Pair& e : entering ? enters : exits) {
            // A collider disabled or destroyed by an earlier callback gets nothing more.
            if (!e.a->collider || !e.b->collider) continue;
            const Ref<Collider> a(e.a->collider);
            const Ref<Collider> b(e.b->collider);
            if (e.kind == Kind::Trigger) {
                auto call = [&](Behaviour& beh, Collider& other) {
                    if (entering)
                        world.guard(&beh, "onTriggerEnter", [&] { beh.onTriggerEnter(other); });
                    else
                        world.guard(&beh, "onTriggerExit", [&] { beh.onTriggerExit(other); });
                };
                side(a, b, call);
                side(b, a, call);
            } else {
                auto make = [](Collider& other, const glm::vec3& point, const glm::vec3& normal,
                               const glm::vec3& relative) {
                    Collision c;
                    c.collider = &other;
                    c.gameObject = &other.gameObject();
                    c.point = point;
                    c.normal = normal;
                    c.relativeVelocity = relative;
                    return c;
                };
                side(a, b, [&](Behaviour& beh, Collider& other) {
                    Collision c = make(other, e.point, e.normalTowardA, e.velocityB - e.velocityA);
                    world.guard(&beh, "onCollisionEnter", [&] { beh.onCollisionEnter(c); });
                });
                side(b, a, [&](Behaviour& beh, Collider& other) {
                    Collision c = make(other, e.point, -e.normalTowardA, e.velocityA - e.velocityB);
                    world.guard(&beh, "onCollisionEnter", [&] { beh.onCollisionEnter(c); });
                });
            }
        }
    }
    dispatching = false;
    flush();
}

}  // namespace engine
