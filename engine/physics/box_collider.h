#pragma once
// A box collider: size and centre in the object's local space, scaled by the transform's lossy scale.
// Both may change at run time (a coin's pickup box grows under a magnet); the shape is rebuilt.
#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
        : size_(size), center_(center) {}

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    Bounds bounds() const override;

private:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const override;
    glm::vec3 localCenter() const override { return center_; }

    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

}  // namespace engine
