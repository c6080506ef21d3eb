#pragma once
// Render and physics layers of the game's scenes. Cameras cull by these bits.
namespace game::layers {

constexpr int Default = 0;
constexpr int Ui = 5;  // HUD, menus and pop-ups: 3D objects seen by their own orthographic camera
constexpr int MenuSky = 6;   // the menu scene's backdrop, drawn first by a camera of its own
constexpr int Showroom = 7;  // the garage's showroom, seen by its perspective camera between the two

constexpr unsigned bit(int layer) { return 1u << layer; }

}  // namespace game::layers
