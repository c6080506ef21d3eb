/*
 * Provides the cameras' direction-and-length interpolation and their look rotation, with fallbacks
 * where a direction is undefined.
 */
#include "game/camera/view_math.h"

#include <algorithm>
#include <cmath>

namespace game {

glm::vec3 slerpVector(const glm::vec3& from, const glm::vec3& to, float t) {
    const float lenFrom = glm::length(from);
    const float lenTo = glm::length(to);
    const float length = lenFrom + (lenTo - lenFrom) * t;
    // A vector near zero has no direction to turn, so the points are mixed in a straight line.
    if (lenFrom < 1e-6f || lenTo < 1e-6f) return from + (to - from) * t;
    const glm::vec3 a = from / lenFrom;
    const glm::vec3 b = to / lenTo;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * length;
    // What is left of b lies at right angles to a, in the plane of the turn. From (10, 0, 0) to
    // (0, 0, 20) at t 0.5 the result turns 45 degrees at length 15.
    glm::vec3 perpendicular = b - a * cosAngle;
    if (glm::length(perpendicular) < 1e-6f) {
        // Opposite directions: any axis at right angles will do; prefer one in the horizontal plane.
        perpendicular = glm::cross(a, glm::vec3(0.0f, 1.0f, 0.0f));
        if (glm::length(perpendicular) < 1e-6f) perpendicular = glm::cross(a, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    perpendicular = glm::normalize(perpendicular);
    const float turned = angle * t;
    return (a * std::cos(turned) + perpendicular * std::sin(turned)) * length;
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // Looking straight along up leaves no sideways axis, so world z stands in for it.
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), z);
    if (glm::length(x) < 1e-6f) x = glm::vec3(1.0f, 0.0f, 0.0f);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace game
