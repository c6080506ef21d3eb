#pragma once
// What a frame would show, as one number: the same number means the renderer would draw the same
// picture again, so a window whose screen stands still (a menu after its entrance, the pause menu, the
// results once counted) can skip drawing it and its CPU goes idle. Everything the renderer reads goes
// in: the screen's size and the view's quality, the scene's lighting and fog, every live camera, light,
// mesh renderer (mesh, materials and their textures, world matrix), 3D text and screen text, and the
// 2D overlay's commands, and every live particle where it is and how old.
// Values, not change counters, are taken: a behaviour that sets the same position every frame leaves
// the picture, and so the number, alone.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class World;

std::uint64_t frameSignature(World& world, glm::ivec2 screen, float renderScale, int samples);

}  // namespace engine
