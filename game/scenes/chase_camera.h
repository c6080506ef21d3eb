#pragma once
// The race's main camera ("Main Camera", tagged "MainCamera") with its BIKECamera, the listener, the
// sky backdrop that travels with it and the nitrous speed streaks (tagged "SpeedParticle"). Also the
// scene's sun, ambient light and fog.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

engine::GameObject& buildChaseCamera(engine::World& world);
void buildSkyAndFog(engine::World& world);

}  // namespace game
