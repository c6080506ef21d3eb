/*
 * Holds the table of traffic vehicles and turns its rows into templates for the spawner's list. A
 * template measures the model's body once and derives the collider, the close-call zone and the
 * hit shell from those bounds, so they follow when a model changes size. Hit points decide whether
 * a vehicle can be damaged: a row with 0 gets neither damage handling nor a hit flash.
 */
#include "game/templates/traffic_vehicles.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/builder/layers.h"
#include "game/content/road_pieces.h"
#include "game/content/vehicle_sounds.h"
#include "game/pickups/close_call.h"
#include "game/templates/traffic_explosion.h"
#include "game/world/damage_manager.h"
#include "game/world/hit_flash.h"
#include "game/world/just_one_heavy_vechile_on_scene.h"
#include "game/world/traffic_car.h"

namespace game {

using vehicles::Model;

// At 20 to 25 a shot, 60 points take three hits and 120 take five or six. The array's size comes
// from the model count, and a missing row would still compile as a value-initialised entry, so a
// new model needs its row here.
const std::array<TrafficVehicleSpec, vehicles::kModelCount>& trafficVehicleSpecs() {
    // Light vehicles cruise at 16 to 28 units/s, the heavy ones at 11 to 14: the bike rides at 66 and
    // more, so it always closes in. Hit points assume the bike's shots deal 20 to 25 each.
    static const std::array<TrafficVehicleSpec, vehicles::kModelCount> specs{{
        {Model::Hatchback, 20.0f, 60},
        {Model::Sedan, 24.0f, 80},
        {Model::Taxi, 22.0f, 80},
        {Model::Coupe, 28.0f, 60},
        {Model::Suv, 22.0f, 100},
        {Model::Wagon, 20.0f, 80},
        {Model::Minivan, 18.0f, 100},
        {Model::DeliveryVan, 16.0f, 120},
        {Model::Pickup, 20.0f, 100},
        {Model::Camper, 15.0f, 120},
        {Model::CityBus, 12.0f, 0},
        {Model::BoxTruck, 14.0f, 0},
        {Model::Tanker, 12.0f, 0},
        {Model::LoggingTruck, 11.0f, 0},
    }};
    return specs;
}

namespace {
std::shared_ptr<engine::Material> hitFlashMaterial() {
    static const auto m = engine::Material::createUnlit({1.0f, 0.96f, 0.85f, 0.55f});
    return m;
}
}  // namespace

// The lambda copies kind but keeps only a reference to the model, so the model must outlive the
// template.
engine::Template trafficVehicleTemplate(const TrafficVehicleSpec& kind) {
    const vehicles::VehicleModel& m = vehicles::model(kind.model);
    // Worked out with the template, while the scene builds: the first copy in a race costs no more
    // than the others.
    const engine::Bounds box = m.body->bounds();
    // The shell is 6 percent larger than the body, so a body 2 wide gets one 2.12 wide, 0.06 clear
    // on each side. It stays null without hit points, and the same test below keeps it from being
    // used.
    auto flash = kind.hitPoints > 0 ? engine::Mesh::box(box.size() * 1.06f) : nullptr;
    hitFlashMaterial();
    vehicles::wheelMesh();
    if (kind.hitPoints > 0) vehicles::hitSounds();
    return {m.name, [kind, &m, box, flash](engine::World& world) -> engine::GameObject& {
                engine::GameObject& root = world.createObject(m.name);
                root.setTag("trafficCar");
                root.setLayer(layers::Traffic);
                root.addComponent<engine::MeshRenderer>(m.body, content::vertexColourMaterial());
                root.addComponent<engine::BoxCollider>(box.size(), box.center());
                auto& car = root.addComponent<trafficCar>();
                car.speed = kind.speed;

                engine::GameObject& lamps = world.createObject("Lamps", &root.transform());
                lamps.addComponent<engine::MeshRenderer>(m.lamps, content::glowMaterial());
                for (const vehicles::Wheel& w : m.wheels) {
                    engine::GameObject& wheel = world.createObject("Wheel", &root.transform());
                    wheel.transform().setLocalPosition(w.centre);
                    // One wheel mesh serves all sizes: x takes the width along the axle, y and z
                    // the radius.
                    wheel.transform().setLocalScale({w.width, w.radius, w.radius});
                    wheel
                        .addComponent<engine::MeshRenderer>(vehicles::wheelMesh(),
                                                            content::vertexColourMaterial())
                        .setFarMesh(vehicles::farWheelMesh(), vehicles::kFarWheelDistance);
                    car.wheelObjs.emplace_back(wheel.transform());
                }

                // The zone needs an object of its own because its tag and layer differ from the
                // vehicle's.
                engine::GameObject& zone = world.createObject("CloseCallZone", &root.transform());
                zone.setTag("closeCall");
                zone.setLayer(layers::CloseCall);
                // The side margin is added on both sides, but the length only once, so half of it
                // reaches past each end. Half the height as the centre stands the zone on the
                // road.
                const glm::vec3 zoneSize{box.size().x + 2.0f * kCloseCallSide, kCloseCallHeight,
                                         box.size().z + kCloseCallLength};
                zone.addComponent<engine::BoxCollider>(zoneSize,
                                                       glm::vec3(0.0f, kCloseCallHeight / 2, box.center().z))
                    .setIsTrigger(true);
                zone.addComponent<CloseCall>();

                if (m.heavy) root.addComponent<JustOneHeavyVechileOnScene>();
                if (kind.hitPoints > 0) {
                    auto& damage = root.addComponent<DamageManager>();
                    damage.HP = kind.hitPoints;
                    damage.HitSound = vehicles::hitSounds();
                    damage.Effect = explosionTemplate();
                    // A bolt's hit lights a shell just outside the body for a moment.
                    engine::GameObject& shell = world.createObject("HitFlash", &root.transform());
                    // The shell's mesh is centred on its own origin while the body's bounds may
                    // not be, hence the offset.
                    shell.transform().setLocalPosition(box.center());
                    shell.addComponent<engine::MeshRenderer>(flash, hitFlashMaterial());
                    shell.setActive(false);
                    // HitFlash sits on the root, not on the shell, because the shell is inactive
                    // between flashes.
                    root.addComponent<HitFlash>().shell = shell;
                }
                return root;
            }};
}

std::vector<engine::Template> buildTrafficCars() {
    const auto& specs = trafficVehicleSpecs();
    std::vector<engine::Template> list(kTrafficListSize);
    // Row i goes to slot 2 + 2 * i and the last loop copies it to the slot after: row 0 fills 2
    // and 3, row 13 fills 28 and 29. The list must be long enough for the last row's slot.
    for (size_t i = 0; i < specs.size(); ++i) list[2 + 2 * i] = trafficVehicleTemplate(specs[i]);
    // The first vehicle also takes slots 0 and 1. This has to follow the loop above, which fills
    // slot 2.
    list[0] = list[1] = list[2];
    for (size_t i = 3; i < list.size(); i += 2) list[i] = list[i - 1];
    return list;
}

}  // namespace game
