#pragma once
// The race's main camera ("Main Camera", tagged "MainCamera") with its BIKECamera, the listener and the
// sky backdrop that travels with it. Also the scene's sun, ambient light and fog (the scenery variant
// of the run retints them).
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class BIKECamera;

struct ChaseCamera {
    engine::GameObject* object = nullptr;  // "Main Camera"
    BIKECamera* chase = nullptr;
};

ChaseCamera buildChaseCamera(engine::World& world);
void buildSkyAndFog(engine::World& world);

}  // namespace game
