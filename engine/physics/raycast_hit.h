#pragma once
// The first collider a ray met.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // never null in a returned hit
    glm::vec3 point{0.0f};         // world space
    glm::vec3 normal{0.0f};        // unit surface normal at the point
    float distance = 0.0f;         // from the ray's origin to the point
};

}  // namespace engine
