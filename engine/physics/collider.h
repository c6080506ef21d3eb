#pragma once
// Base of the colliders. A collider takes part in physics while it is enabled on an active object and
// a PhysicsWorld service exists. Its rigid body is the nearest Rigidbody on its own object or an
// ancestor; without one it is a static collider that still follows its transform (checked once per
// physics step, and skipped when the transform did not change).
//
// Events reach the behaviours of the collider's object (and of its rigid body's object when that is an
// ancestor): trigger enter/exit when either side is a trigger, onCollisionEnter otherwise. Two colliders
// without any rigid body never report each other. Disabling or destroying a collider drops its pairs
// silently: no exit callback follows.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // The nearest Rigidbody on this object or an ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider.
    virtual Bounds bounds() const = 0;
    // Layer of the collider's object (ray casts filter on it).
    int layer() const;

protected:
    // Subclasses call this after a change of their shape; Bullet takes it before the next physics step
    // or ray cast.
    void shapeChanged();

    void internalEnable() override;
    void internalDisable() override;
    void internalDestroy() override;

private:
    friend class PhysicsWorld;
    // The collision shape for the given world scale (the transform's lossy scale), without the centre
    // offset, and that offset in local, unscaled units.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const = 0;
    virtual glm::vec3 localCenter() const = 0;

    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
