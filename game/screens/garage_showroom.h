#pragma once
// The garage's showroom: the view behind the garage screen, where a bike of its own rides down a hill
// road into the garage each time the garage opens (buildShowroomBike: BikeMove, WheleRotation on its
// wheels, the brake tilt on the up-arrow key), and a descent gauge on the screen whose needle reads
// the bike's vertical speed (rigidSpeed on the bike, over a kinematic body that follows it).
//
// Built under the garage's root, so that it is shown, and the bike sent back to the hilltop, with the
// garage. Its perspective camera draws the layer layers::Showroom at depth `depth`: between a camera
// that draws the menu's sky and the menu camera, which must then clear only depth. The gauge sits in
// the screen's lower left corner, above the back button.
#include "game/templates/showroom_bike.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class rigidSpeed;

struct GarageShowroom {
    engine::GameObject* root = nullptr;  // "GarageShowroom"
    engine::Camera* camera = nullptr;    // "Showroom Camera"
    ShowroomBike bike;
    rigidSpeed* gauge = nullptr;
    engine::GameObject* needle = nullptr;
};

// screen: the menu's screen (its camera places the gauge); garageRoot: the garage's root; model: the
// bike index the showroom bike looks like.
GarageShowroom buildGarageShowroom(const ui::Screen& screen, engine::GameObject& garageRoot, int model,
                                   float depth);

}  // namespace game
