#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

namespace {
// Bullet's boxes degrade below this; a flat box still needs a little thickness.
constexpr float kMinHalfExtent = 1e-3f;
}  // namespace

void BoxCollider::setSize(const glm::vec3& size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(const glm::vec3& center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    const glm::quat rot = t.rotation();
    const glm::vec3 mid = t.position() + rot * (center_ * scale);
    const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    // Extent of a rotated box along each world axis: |R| times the half sizes.
    const glm::mat3 r = glm::mat3_cast(rot);
    glm::vec3 ext(0.0f);
    for (int col = 0; col < 3; ++col) ext += glm::abs(r[col]) * half[col];
    return Bounds{mid - ext, mid + ext};
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& lossyScale) const {
    const glm::vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, glm::vec3(kMinHalfExtent));
    // btBoxShape shrinks its margin for small boxes itself, keeping the outer size exact.
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
