#pragma once
// What onCollisionEnter receives: the OTHER side of a contact that just began.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    glm::vec3 point{0.0f};             // deepest contact point, world space
    glm::vec3 normal{0.0f};            // unit, points from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // the other side's velocity minus this side's velocity
};

}  // namespace engine
