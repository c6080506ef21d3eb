#pragma once
// The garage's showroom bike: a bike of its own (not one of the turntable's models, so nothing else
// moves it) that rides in from an entry point to its park spot and on to its final spot each time it
// becomes active, and a brake-tilt stand that tips the bike's body forward on the up-arrow key.
//
//   ShowroomBike showroom = buildShowroomBike(world, CarSelectionNew::CarIndex, {});
//   showroom.root->transform().setPosition(garageFloor);   // everything hangs under the root
//
//   ShowroomBike                  the root; the spots and the bike are its children
//     EntryPoint, ParkSpot, FinalSpot
//     Showroom <bike name>        BikeMove (deactivate to send it back to the entry point)
//       Body                      body and rider; test tilts it in world space
//         WheelFront, WheelBack   WheleRotation each
//     BrakeTilt                   test, gb = Body
//
// The tilt tween works in world space, so the spots should line up along +z (the defaults do): the
// bike then faces +z on its way and at its final spot, and level means facing that way.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class BikeMove;
class WheleRotation;
class test;

struct ShowroomSpots {
    // Relative to the root. 100 units at 30 per second: the bike parks after about 3.3 s.
    glm::vec3 entry{0.0f, 0.0f, -100.0f};
    glm::vec3 park{0.0f, 0.0f, 0.0f};
    glm::vec3 last{0.0f, 0.0f, 6.0f};
};

struct ShowroomBike {
    engine::GameObject* root = nullptr;
    engine::GameObject* bike = nullptr;
    engine::GameObject* body = nullptr;
    BikeMove* drive = nullptr;
    WheleRotation* frontWheel = nullptr;
    WheleRotation* backWheel = nullptr;
    test* tilt = nullptr;
};

// Builds it at the world origin; call inside a scene build. model is a bike index 0 to 5.
ShowroomBike buildShowroomBike(engine::World& world, int model, const ShowroomSpots& spots = {});

}  // namespace game
