#pragma once
// Small vector helpers the cameras need and glm does not give in this form.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Spherical interpolation of two points as vectors from the origin: the direction turns t of the angle
// between them, the length moves t of the way between their lengths.
glm::vec3 slerpVector(const glm::vec3& from, const glm::vec3& to, float t);

// The rotation that turns +z toward `forward`, keeping +y as close to `up` as it can. Identity for a
// zero direction.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace game
