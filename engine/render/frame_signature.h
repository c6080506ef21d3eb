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
#include <vector>

namespace engine {

class Camera;
class World;

std::uint64_t frameSignature(World& world, glm::ivec2 screen, float renderScale, int samples);

// The same for the 3D view alone: what `cameras` would draw into a view target of `view` pixels on a
// screen of `screen` (their lenses are made for it). The scene counts only on the layers they see, so a
// HUD that moves over a still world leaves it alone and the view's last picture can be shown again.
std::uint64_t viewSignature(World& world, std::span<Camera* const> cameras, glm::ivec2 screen,
                            glm::ivec2 view, int samples, bool vertexLighting);

// Cameras drawn on the screen over a kept 3D view, item by item: what each mesh, 3D text and particle
// system looks like and the pixels it can touch, so that a frame redraws only where an item changed.
// What every pixel depends on (the screen's size, these cameras, the lighting, screen texts and the 2D
// overlay) is the signature: when it changes, all of the screen is drawn again.
struct ScreenItem {
    const void* what = nullptr;
    std::uint32_t camera = 0;  // index into the cameras given
    std::uint64_t look = 0;
    glm::ivec4 rect{0};  // x0, y0, x1, y1 in pixels, x1 and y1 past the last; empty when x1 <= x0
};
std::uint64_t screenSignature(World& world, std::span<Camera* const> cameras, glm::ivec2 screen);
// `out` is filled in (camera, item) order, sorted by `what` within each camera.
void screenItems(World& world, std::span<Camera* const> cameras, glm::ivec2 screen,
                 std::vector<ScreenItem>& out);
// The smallest rectangle holding every pixel where `before` and `now` differ (empty: none).
glm::ivec4 changedRect(const std::vector<ScreenItem>& before, const std::vector<ScreenItem>& now);

}  // namespace engine
