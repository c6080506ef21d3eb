#pragma once
// The menu scene "MainMenu" (build index 1): the main menu panel, the settings screen over it, the
// garage, the shop and the traffic-mode panel with its progress bar, on one menu camera, with the
// screen stack that gives them Backspace and Enter; the classic garage with its purchase pop-up,
// coin-pack and free-coins panels and its loading screen on a camera of its own, opened by the main
// menu's "ClassicGarage". Three cameras draw the menu camera's screens, in depth order: the sky, the
// garage's showroom (a bike riding in whenever the garage opens), then the menu camera, which clears
// only depth. Sound and ads as in every scene.
namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

void buildMainMenuScene(engine::World& world);

// The menu camera of the running menu scene (the 3D buttons are seen and hit through it), or null.
engine::Camera* menuCamera(engine::World& world);

}  // namespace game
