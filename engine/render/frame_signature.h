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
#include <span>

namespace engine {

class Camera;
class World;

std::uint64_t frameSignature(World& world, glm::ivec2 screen, float renderScale, int samples);

// The same for the 3D view alone: what `cameras` would draw into a view target of `view` pixels on a
// screen of `screen` (their lenses are made for it). The scene counts only on the layers they see, so a
// HUD that moves over a still world leaves it alone and the view's last picture can be shown again.
std::uint64_t viewSignature(World& world, std::span<Camera* const> cameras, glm::ivec2 screen,
                            glm::ivec2 view, int samples, bool vertexLighting);

}  // namespace engine
