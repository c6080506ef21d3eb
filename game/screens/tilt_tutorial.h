#pragma once
// The tilt hint of the race scene, built only when the rider steers by tilting: its own screen (camera
// over the HUD) with a panel telling how to steer, carrying TiltTuto wired to the race controller.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class GamePlayController;

engine::GameObject& buildTiltTutorial(engine::World& world, GamePlayController& controller);

}  // namespace game
