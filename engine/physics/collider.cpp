/*
 * Passes a collider's enabling, disabling and changes on to the physics world, which sets physics_
 * and proxy_ on registration and nulls both on unregistration.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

Collider::~Collider() {
    // Normally the disable hook has unregistered us already; this covers teardown paths that skip it.
    if (physics_) physics_->impl_->unregisterCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

int Collider::layer() const {
    return gameObject().layer();
}

void Collider::shapeChanged() {
    // Only queues a rebuild. An unregistered collider loses nothing, since registering it queues a
    // build from its current values.
    if (physics_ && proxy_) physics_->impl_->colliderChanged(*proxy_);
}

void Collider::internalEnable() {
    if (PhysicsWorld* pw = PhysicsWorld::of(world())) pw->impl_->registerCollider(*this);
}

void Collider::internalDisable() {
    if (physics_) physics_->impl_->unregisterCollider(*this);
}

void Collider::internalDestroy() {
    // Does nothing after an earlier disable, which left physics_ null.
    internalDisable();
}

}  // namespace engine
