#pragma once
// Procedural low-poly models of the bikes: a roadster, a cruiser, a scrambler, a cafe racer, a
// superbike and a chopper, each in its own colours, with its rider. Parts are built once per process
// and shared by every copy of a bike.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/content/bike_count.h"

namespace engine {
class Mesh;
}

namespace game::content {

struct BikeModel {
    std::string name;
    std::shared_ptr<engine::Mesh> body;        // frame, tank, seat, engine, fork (in bike space)
    std::shared_ptr<engine::Mesh> lamps;       // head and tail lamps, drawn unlit so they glow at night
    std::shared_ptr<engine::Mesh> rider;       // sits on the body
    std::shared_ptr<engine::Mesh> frontWheel;  // centred on its axle, spinning about x
    std::shared_ptr<engine::Mesh> rearWheel;
    // The wreck: the broken bike is the frame and the wheels above, laid on its side by the crash's
    // tumble; these are what breaks off and the rider thrown from it.
    std::shared_ptr<engine::Mesh> wreckParts;
    std::shared_ptr<engine::Mesh> fallenRider;
    glm::vec3 frontAxle{0.0f};
    glm::vec3 rearAxle{0.0f};
    glm::vec3 exhaust{0.0f};  // where the boost flame comes out
    glm::vec3 headlight{0.0f};
    glm::vec3 tailLight{0.0f};
    float length = 2.0f;
    float height = 1.5f;
    float tilt = 0.3f;  // degrees of yaw and roll per unit of sideways speed
    float wheelSpeed = 1500.0f;
    glm::vec3 closeView{0.0f, 2.0f, -4.5f};  // close camera: y height, z distance from the bike
};

// Bike index 0 to kBikeCount - 1, as the garages number them.
const BikeModel& bikeModel(int index);
// What bikeModel(index) has, without building its meshes.
std::string bikeName(int index);
glm::vec3 bikeCloseView(int index);

}  // namespace game::content
