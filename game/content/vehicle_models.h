#pragma once
// Low-poly traffic vehicles, built once per process from flat-shaded boxes, wedges and cylinders and
// shared by every copy. Each model faces +z (headlights at +z, tail lights at -z) and stands on the
// road at y = 0, centred on x. The body (paint, glass, trim) is one vertex-coloured mesh; the lamps
// are a second mesh drawn unlit so that they glow at night; every wheel uses the one shared wheel mesh,
// scaled by the wheel's child transform.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game::vehicles {

enum class Model {
    Hatchback,
    Sedan,
    Taxi,
    Coupe,
    Suv,
    Wagon,
    Minivan,
    DeliveryVan,
    Pickup,
    Camper,
    CityBus,
    BoxTruck,
    Tanker,
    LoggingTruck,
};
inline constexpr int kModelCount = 14;

struct Wheel {
    glm::vec3 centre{0.0f};  // local to the vehicle
    float radius = 0.34f;
    float width = 0.26f;
};

struct VehicleModel {
    std::string name;  // object name of the copies ("Hatchback", "CityBus"...)
    bool heavy = false;
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> lamps;
    std::vector<Wheel> wheels;
};

const VehicleModel& model(Model m);
inline const VehicleModel& model(int m) {
    return model(static_cast<Model>(m));
}

// Radius 1, width 1, axle along x: a child scaled (width, radius, radius) makes any wheel.
std::shared_ptr<engine::Mesh> wheelMesh();
// The wheel as a car kFarWheelDistance or more away shows it: a few pixels across, six sides look round.
std::shared_ptr<engine::Mesh> farWheelMesh();
inline constexpr float kFarWheelDistance = 60.0f;
// Vehicles draw with content::vertexColourMaterial() (bodies, wheels) and content::glowMaterial() (lamps),
// the materials every procedural mesh shares, so copies batch together.

}  // namespace game::vehicles
