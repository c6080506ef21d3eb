#pragma once
// Light thrown on the road by a vehicle's lamps: a soft pool drawn as a flat, unlit, alpha-blended
// plane whose texture fades from the lamp outwards. At night the pool of the headlight is what makes
// the road ahead of the bike (and so the bike against it) readable. Built once per process.
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game::content {

// A horizontal plane facing up, `length` along +z from z = 0 and `width` across, its texture brightest
// at z = 0 and fading to nothing at the far end and the sides.
std::shared_ptr<engine::Mesh> lightPoolMesh(float width, float length);
std::shared_ptr<engine::Material> headlightPoolMaterial();  // warm white
std::shared_ptr<engine::Material> tailLightPoolMaterial();  // red

}  // namespace game::content
