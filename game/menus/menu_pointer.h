#pragma once
// What the menu screens share: the ray a press or release casts from a screen's camera (500 units, the
// name of the object hit picks the action), the press bump of a 3D button and the store links.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/physics/raycast_hit.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace game::menu {

inline constexpr float kRayLength = 500.0f;

// Casts from `camera` through `pixel` into `hit` and returns the name of the object hit.
std::optional<std::string> castAt(engine::World& world, const engine::Camera& camera, glm::vec2 pixel,
                                  std::optional<engine::RaycastHit>& hit);

// The short elastic bump of a pressed 3D button: its scale punched by (1, 1, 0) over 0.3 s.
void punch(engine::GameObject& object);

// The object that was hit.
engine::GameObject& hitObject(const engine::RaycastHit& hit);

void playClick();

}  // namespace game::menu
