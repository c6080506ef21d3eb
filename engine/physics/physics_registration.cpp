// Colliders and bodies coming and going, and the Bullet objects rebuilt for them in one flush.
#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::BodyProxy;
using physics_detail::ColliderProxy;
using physics_detail::kGroupAll;
using physics_detail::makeTransform;
using physics_detail::Role;
using physics_detail::toBt;
using physics_detail::toGlm;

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
    watch(c.transform(), nullptr, &ref);
    markDirty(ref);
}

void PhysicsWorld::Impl::unregisterCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    if (!p) return;
    erasePairsOf(*p);  // silently: no exit callbacks for a collider that went away
    unwatch(c.transform(), nullptr, p);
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
    watch(rb.transform(), &ref, nullptr);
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
    unwatch(rb.transform(), b, nullptr);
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

void PhysicsWorld::Impl::watch(Transform& t, BodyProxy* b, ColliderProxy* c) {
    Watched& w = watched[&t];
    if (b) w.bodies.push_back(b);
    if (c) w.colliders.push_back(c);
    t.watch(moved, &w);  // the map's entries stay where they are: sync() reads it back
}

void PhysicsWorld::Impl::unwatch(Transform& t, const BodyProxy* b, const ColliderProxy* c) {
    t.unwatch();
    auto it = watched.find(&t);
    if (it == watched.end()) return;
    if (b) std::erase(it->second.bodies, b);
    if (c) std::erase(it->second.colliders, c);
    if (it->second.bodies.empty() && it->second.colliders.empty()) watched.erase(it);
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

// A solid collider on its body's own object is the body's shape, unless another one already is.
bool PhysicsWorld::Impl::mayBePrimary(const ColliderProxy& p, const BodyProxy* body) {
    const Collider& c = *p.collider;
    return body && !c.isTrigger() && &body->rigidbody->gameObject() == &c.gameObject() &&
           (!body->primary || body->primary == &p);
}

// The collider's shape as it is now, at its transform's scale, and what it was built against.
void PhysicsWorld::Impl::takeShape(ColliderProxy& p) {
    Collider& c = *p.collider;
    Transform& t = c.transform();
    const glm::vec3 scale = t.lossyScale();
    p.shape = c.makeShape(scale);
    p.builtScale = scale;
    p.offset = c.localCenter() * scale;
    p.parent = t.parent();
    p.version = t.version();
}

// A static or follower collider's own Bullet object takes its shape, flags and place; its broadphase box
// stays Bullet's own until sync() first enlarges it.
void PhysicsWorld::Impl::placeObject(ColliderProxy& p) {
    Collider& c = *p.collider;
    Transform& t = c.transform();
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    int flags =
        p.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setWorldTransform(makeTransform(t.position(), t.rotation(), p.offset));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    p.placed.forget();
    p.fatMin = btVector3(1, 1, 1);
    p.fatMax = btVector3(0, 0, 0);
}

// A collider in the world that only changed its shape (every coin's box growing for the magnet) and
// stays what it was, static or following the same body: the new shape goes into its Bullet object in
// place, which keeps its proxy, instead of leaving the world and joining it again.
bool PhysicsWorld::Impl::reshapeInPlace(ColliderProxy& p) {
    Collider& c = *p.collider;
    if (!p.inWorld || !p.object || p.role == Role::Primary || c.transform().parent() != p.parent)
        return false;
    BodyProxy* body = resolveBody(c);
    if (body != p.body) return false;
    if (mayBePrimary(p, body)) return false;  // it would become its body's own shape
    btCollisionObject& o = *p.object;
    // Bullet keeps per-pair collision algorithms made for the old shape: they go before it does.
    dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(),
                                                                              dispatcher.get());
    takeShape(p);
    placeObject(p);
    dynamics->updateSingleAabb(&o);  // the box Bullet gives a newly added object
    return true;
}

void PhysicsWorld::Impl::rebuildCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    if (reshapeInPlace(p)) return;
    BodyProxy* oldBody = p.body;
    const bool wasPrimary = p.role == Role::Primary;
    if (wasPrimary && oldBody) {
        removeFromWorld(*oldBody);  // it uses the shape we are about to replace
        markDirty(*oldBody);
    } else {
        removeFromWorld(p);
    }

    BodyProxy* body = resolveBody(c);
    takeShape(p);
    p.body = body;

    const bool canBePrimary = mayBePrimary(p, body);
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
    placeObject(p);
    o.setUserPointer(&p);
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
    b.fatMin = btVector3(1, 1, 1);
    b.fatMax = btVector3(0, 0, 0);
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
    b.placed.forget();  // sync() places a body moved by its transform itself from now on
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

}  // namespace engine
