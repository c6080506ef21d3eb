#pragma once
// The splash scene "Splash" (build index 0): the logo fading in over a dark screen, on to the main menu
// after 2 s or at a touch. Its sound controller keeps the ambience off; its ad holders are the
// process's own.
namespace engine {
class World;
}

namespace game {

void buildSplashScene(engine::World& world);

}  // namespace game
