/*
 * Keeps a rigid body's settings and velocities on the component and mirrors them into its Bullet
 * body while one exists. Setters store the value first, then either push it to the existing body
 * or, when the body switches between dynamic and moved by its transform, ask the physics world for
 * a rebuild. Velocities are read from Bullet while the proxy is dynamic and mostly from the stored
 * members otherwise. Position and rotation go through the transform alone, and the physics world's
 * sync carries them over.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {
// addForce() divides by the mass, so it must stay above zero: setMass(0) stores 0.0001.
constexpr float kMinMass = 1e-4f;

// Zeroes each component whose flag is set in c: (3, 4, 5) with only the y flag set gives (3, 0,
// 5).
glm::vec3 mask(const glm::vec3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
    return {hasAll(c, x) ? 0.0f : v.x, hasAll(c, y) ? 0.0f : v.y, hasAll(c, z) ? 0.0f : v.z};
}
glm::vec3 maskLinear(const glm::vec3& v, RigidbodyConstraints c) {
    return mask(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                RigidbodyConstraints::FreezePositionZ);
}
glm::vec3 maskAngular(const glm::vec3& v, RigidbodyConstraints c) {
    return mask(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                RigidbodyConstraints::FreezeRotationZ);
}
}  // namespace

Rigidbody::~Rigidbody() {
    // physics_ is null when the physics world was destroyed first, since its teardown cuts this
    // link.
    if (physics_) physics_->impl_->unregisterBody(*this);
}

void Rigidbody::internalEnable() {
    // Without the service nothing is registered, and the setters just store their values.
    if (PhysicsWorld* pw = PhysicsWorld::of(world())) pw->impl_->registerBody(*this);
}

void Rigidbody::internalDisable() {
    if (physics_) physics_->impl_->unregisterBody(*this);
}

void Rigidbody::internalDestroy() {
    internalDisable();
}

bool Rigidbody::movedByTransform() const {
    // All six axes must be frozen; with five the body stays dynamic.
    return isKinematic_ || hasAll(constraints_, RigidbodyConstraints::FreezeAll);
}

void Rigidbody::settingsChanged() {
    // A dirty proxy already waits for flush() to rebuild it, so its present Bullet body is left
    // alone.
    if (physics_ && proxy_ && !proxy_->dirty) physics_->impl_->applyBodySettings(*proxy_);
}

void Rigidbody::modeChanged() {
    if (physics_ && proxy_) physics_->impl_->bodyModeChanged(*proxy_);
}

void Rigidbody::setMass(float mass) {
    // The argument order matters: std::max returns its first argument when the comparison fails,
    // so a NaN mass becomes kMinMass.
    mass_ = std::max(kMinMass, mass);
    settingsChanged();
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    settingsChanged();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    // Taken before the flag changes: a fully frozen body is moved by its transform either way, so
    // toggling kinematic on it needs no rebuild.
    const bool before = movedByTransform();
    isKinematic_ = on;
    if (before != movedByTransform()) modeChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    // Bits outside the six axes are dropped, so they can't make equal constraints look different
    // below.
    c = c & RigidbodyConstraints::FreezeAll;
    if (constraints_ == c) return;
    const bool before = movedByTransform();
    constraints_ = c;
    velocity_ = maskLinear(velocity_, c);
    angularVelocity_ = maskAngular(angularVelocity_, c);
    if (before != movedByTransform())
        modeChanged();
    else
        settingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    // The proxy's flag tells what Bullet holds now, which can lag behind the settings until a
    // queued rebuild runs.
    if (proxy_ && proxy_->dynamic) return toGlm(proxy_->body->getLinearVelocity());
    // A kinematic body in the physics world moves with its transform: Bullet derives its velocity from
    // the last step's move.
    if (proxy_ && isKinematic_ && proxy_->inWorld) return toGlm(proxy_->body->getLinearVelocity());
    return maskLinear(velocity_, constraints_);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = maskLinear(v, constraints_);
    if (proxy_ && proxy_->dynamic) {
        proxy_->body->setLinearVelocity(toBt(velocity_));
        // Setting a velocity does not wake a sleeping Bullet body, and a sleeping one would not
        // move.
        proxy_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (proxy_ && proxy_->dynamic) return toGlm(proxy_->body->getAngularVelocity());
    return maskAngular(angularVelocity_, constraints_);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = maskAngular(w, constraints_);
    if (proxy_ && proxy_->dynamic) {
        proxy_->body->setAngularVelocity(toBt(angularVelocity_));
        proxy_->body->activate(true);
    }
}

// The body follows its transform before anything reads it again (next fixed step or ray cast), so
// moving the transform moves both.
glm::vec3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
}
glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::setRotation(const glm::quat& q) {
    transform().setRotation(q);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    // Without a proxy the force is dropped, not kept for later.
    if (!proxy_ || movedByTransform()) return;
    if (!proxy_->dynamic) {
        // Created (or unfrozen) this frame and not yet in Bullet: the same change of velocity that one
        // fixed step of this force gives, taken over when the body is built.
        const float step = static_cast<float>(Time::fixedDeltaTime);
        glm::vec3 dv(0.0f);
        switch (mode) {
            case ForceMode::Force:
                // With force 10, mass 2 and a step of 0.02 this adds 0.1 to the velocity.
                dv = force / mass_ * step;
                break;
            case ForceMode::Acceleration:
                dv = force * step;
                break;
            case ForceMode::Impulse:
                dv = force / mass_;
                break;
            case ForceMode::VelocityChange:
                dv = force;
                break;
        }
        // Added to the stored velocity, so several calls before the build accumulate.
        velocity_ = maskLinear(velocity_ + dv, constraints_);
        return;
    }
    btRigidBody& body = *proxy_->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: acceleration 3 on mass 2 is passed as force 6 and
            // yields 3.
            body.applyCentralForce(toBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            // The mass cancels here too: a change of 5 on mass 2 becomes impulse 10, which Bullet
            // turns back into 5.
            body.applyCentralImpulse(toBt(force * mass_));
            break;
    }
    body.activate(true);
}

}  // namespace engine
