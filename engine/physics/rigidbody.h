#pragma once
// A rigid body on a GameObject; the colliders on this object and its children (down to the next
// Rigidbody) belong to it.
//
// Dynamic bodies are moved by Bullet and written back to the transform after every physics step. Game
// code may still set the transform (or position/rotation here): the body then jumps there before the
// next step. Kinematic bodies, and bodies frozen on all six axes, are moved by their transform instead;
// collisions never push them, yet they report contacts with everything, static colliders included.
//
// Settings live on the component, so they may be set before the body joins a physics world.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/physics/rigidbody_constraints.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

enum class ForceMode {
    Force,          // mass x distance / time^2, over the next physics step
    Acceleration,   // distance / time^2, over the next physics step, whatever the mass
    Impulse,        // mass x distance / time, at once
    VelocityChange  // distance / time, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // clamped to a small positive minimum
    float drag() const { return drag_; }
    void setDrag(float drag);  // per second; 0 = none
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    // Kinematic or frozen on every axis: the transform moves the body.
    bool movedByTransform() const;

    // World-space velocities (angular in radians per second). Frozen axes read and stay zero.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // World pose of the body's object; setting moves the body and the transform at once.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);

    // Only dynamic bodies react to forces.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void internalEnable() override;
    void internalDisable() override;
    void internalDestroy() override;

private:
    friend class PhysicsWorld;
    void settingsChanged();  // damping, gravity, mass props, factors: no rebuild
    void modeChanged();      // dynamic <-> moved by transform: rebuild

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is outside a physics world (or moved by its transform).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    physics_detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
