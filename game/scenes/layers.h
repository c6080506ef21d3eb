#pragma once
// Render and physics layers of the game's scenes. Cameras cull by these bits.
namespace game::layers {

constexpr int Default = 0;
constexpr int Ui = 5;  // HUD, menus and pop-ups: 3D objects seen by their own orthographic camera

constexpr unsigned bit(int layer) { return 1u << layer; }

}  // namespace game::layers
