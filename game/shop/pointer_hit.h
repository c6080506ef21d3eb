#pragma once
// Hit-name dispatch of the shop screens: a ray from the screen's own camera through a pointer pixel, and
// the name of the first object it meets. The buttons are 3D objects with colliders on the UI layer.
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game::shop {

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();
inline constexpr float kPopUpRay = 500.0f;  // the pop-ups' and panels' ray length

// Name of the object hit through `pixel`, or nothing. A missing camera or physics world stops the step.
std::optional<std::string> hitNameAt(engine::World& world, const engine::Ref<engine::Camera>& camera,
                                     glm::vec2 pixel, float maxDistance);

// True when the pointer belongs to the screens this frame (an open interstitial captures it).
bool pointerFree(engine::World& world);

}  // namespace game::shop
