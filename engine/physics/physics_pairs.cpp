// Which pairs are tested, which touch after a step, and the trigger and contact events sent for
// them: one per pair however often Bullet reports it, in a stable order.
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

using physics_detail::ColliderProxy;
using physics_detail::LayerMatrix;
using physics_detail::proxyOf;
using physics_detail::toGlm;

namespace {

// Contact points deeper than this (or touching) make a pair "touching"; Bullet keeps slightly separated
// points in its manifolds for a while, which must not count.
constexpr btScalar kTouchTolerance = 1e-3f;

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

namespace physics_detail {

std::unique_ptr<btCollisionDispatcher> makePairDispatcher(btCollisionConfiguration* config,
                                                          const LayerMatrix& layers) {
    return std::make_unique<PairDispatcher>(config, layers);
}

std::unique_ptr<btOverlapFilterCallback> makePairFilter(const LayerMatrix& layers) {
    return std::make_unique<PairFilter>(layers);
}

}  // namespace physics_detail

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
