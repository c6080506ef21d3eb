#pragma once
// The race's traffic: one template per vehicle model, in the list the spawner draws from. The spawner
// only uses the even indices 2 to 28, so the fourteen models sit there (cars, vans and pickups first,
// then the bus and the trucks, which are heavy vehicles: one at a time on the road); entries 0, 1 and
// the odd ones repeat their even neighbour and are never spawned.
//
// Every copy: tag "trafficCar", a box collider around its body, trafficCar with the model's speed,
// the body's mesh on the root (its visibility drives the out-of-view removal), lamps and wheels as
// children, and a "CloseCallZone" child: a trigger box reaching kCloseCallSide beyond each side and
// kCloseCallLength / 2 beyond each end. Models with hit points carry DamageManager with the hit sounds
// and the explosion effect.
#include <array>
#include <vector>

#include "engine/core/template.h"
#include "game/content/vehicle_models.h"

namespace game {

// A pass only counts when the bike rides more than 20 units inside the zone. Meeting an oncoming car
// at 25 units/s on a bike at 66 covers 66 / 91 of the zone's length: 26 units beyond the vehicle keep
// even a short car's pass above 20.
inline constexpr float kCloseCallLength = 26.0f;
// Lanes are 3.9 apart: a bike in the next lane counts once it leans a little toward the vehicle (for a
// car; a bus or truck is wide enough that any pass in the next lane counts), not when it keeps its
// lane's centre past a car or rides two lanes away.
inline constexpr float kCloseCallSide = 2.4f;
inline constexpr float kCloseCallHeight = 3.0f;
inline constexpr int kTrafficListSize = 29;

struct TrafficVehicleSpec {
    vehicles::Model model;
    float speed;    // units per second along the vehicle's forward axis
    int hitPoints;  // 0: the weapon cannot destroy it
};

// The fourteen models in list order (index 2 + 2 x position).
const std::array<TrafficVehicleSpec, vehicles::kModelCount>& trafficVehicleSpecs();
engine::Template trafficVehicleTemplate(const TrafficVehicleSpec& kind);
// GamePlayController::trafficCars: kTrafficListSize entries.
std::vector<engine::Template> buildTrafficCars();

}  // namespace game
