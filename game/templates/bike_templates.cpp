#include "game/templates/bike_templates.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/builder/layers.h"
#include "game/builder/scene_object.h"
#include "game/content/animated_textures.h"
#include "game/content/bike_models.h"
#include "game/content/highway_layout.h"
#include "game/content/light_pools.h"
#include "game/content/road_pieces.h"
#include "game/content/sounds.h"
#include "game/hud/effect_behaviour.h"
#include "game/hud/scroll_uv.h"
#include "game/player/ammunition.h"
#include "game/player/bike_wreck.h"
#include "game/player/crash_burst.h"
#include "game/player/night_lights.h"
#include "game/player/player_bike_control.h"

namespace game {

namespace {

// Stat-less riding values a copy starts with; the bike's stats replace them when it starts.
constexpr float kTemplateCarSpeed = 3.0f;
constexpr float kTemplateTurnSpeed = 22.0f;
constexpr float kMass = 220.0f;
constexpr float kFlameLength = 0.9f;

void boostFlame(engine::ParticleSystem& p) {
    p.emissionRate = 90.0f;
    p.direction = {0.0f, 0.05f, -1.0f};
    p.coneAngle = 8.0f;
    p.shapeRadius = 0.04f;
    p.startLifetime = 0.22f;
    p.startSpeed = 9.0f;
    p.startSize = 0.32f;
    p.endSize = 0.08f;
    p.startColor = {0.55f, 0.8f, 1.0f, 0.95f};
    p.endColor = {1.0f, 0.45f, 0.15f, 0.0f};
    p.additive = true;
    p.worldSpace = false;  // a flame attached to the pipe, not a trail left on the road
    p.maxParticles = 64;
}

// Effects that only ever burst when code calls emit(): they never play or emit on their own.
void silentUntilEmitted(engine::ParticleSystem& p) {
    p.emissionRate = 0.0f;
    p.playOnAwake = false;
    p.looping = false;
}

// A crash's sparks: bright, fast, falling; and its debris: dark chunks thrown up and over.
void crashSparks(engine::ParticleSystem& p) {
    silentUntilEmitted(p);
    p.direction = {0.0f, 0.6f, 1.0f};
    p.coneAngle = 70.0f;
    p.shapeRadius = 0.3f;
    p.startLifetime = 0.9f;
    p.startSpeed = 14.0f;
    p.startSize = 0.22f;
    p.endSize = 0.05f;
    p.startColor = {1.0f, 0.85f, 0.35f, 1.0f};
    p.endColor = {1.0f, 0.3f, 0.05f, 0.0f};
    p.gravityModifier = 1.6f;
    p.additive = true;
    p.worldSpace = true;
    p.maxParticles = 96;
}

void crashDebris(engine::ParticleSystem& p) {
    silentUntilEmitted(p);
    p.direction = {0.0f, 1.0f, 0.5f};
    p.coneAngle = 55.0f;
    p.shapeRadius = 0.4f;
    p.startLifetime = 1.6f;
    p.startSpeed = 9.0f;
    p.startSize = 0.35f;
    p.endSize = 0.3f;
    p.startColor = {0.16f, 0.16f, 0.18f, 1.0f};
    p.endColor = {0.3f, 0.28f, 0.26f, 0.0f};
    p.gravityModifier = 2.0f;
    p.worldSpace = true;
    p.maxParticles = 32;
}

// The wreck's scraping: short, bright sparks low along the road; the wreck sets how many.
void scrapeSparks(engine::ParticleSystem& p) {
    p.emissionRate = 0.0f;
    p.direction = {0.0f, 0.5f, -1.0f};
    p.coneAngle = 50.0f;
    p.shapeRadius = 0.5f;
    p.startLifetime = 0.45f;
    p.startSpeed = 6.0f;
    p.startSize = 0.3f;
    p.endSize = 0.06f;
    p.startColor = {1.0f, 0.9f, 0.45f, 1.0f};
    p.endColor = {1.0f, 0.35f, 0.05f, 0.0f};
    p.gravityModifier = 1.4f;
    p.additive = true;
    p.worldSpace = true;
    p.maxParticles = 120;
}

void brakeSmoke(engine::ParticleSystem& p) {
    p.emissionRate = 45.0f;
    p.direction = {0.0f, 0.6f, -0.4f};
    p.coneAngle = 35.0f;
    p.shapeRadius = 0.15f;
    p.startLifetime = 0.9f;
    p.startSpeed = 1.6f;
    p.startSize = 0.35f;
    p.endSize = 1.6f;
    p.startColor = {0.86f, 0.86f, 0.86f, 0.6f};
    p.endColor = {0.8f, 0.8f, 0.8f, 0.0f};
    p.maxParticles = 96;
}

// Shots: a light vehicle (60 to 120 hit points) takes three to five of them.
constexpr int kShotDamage = 25;
constexpr float kShotSpeed = 320.0f;  // well above the bike's top speed
constexpr float kShotLifetime = 1.5f;

// The bike's shot: a glowing bolt (a white-hot core in a warm halo) with a trigger box; the launcher
// adds its body and flight.
engine::Template boltTemplate() {
    // Made once with the template: a shot fired makes no mesh, material or GPU upload.
    auto core = engine::Mesh::box({0.16f, 0.16f, 2.6f}, {1.0f, 0.97f, 0.85f, 1.0f});
    auto halo = engine::Mesh::box({0.5f, 0.5f, 3.4f});
    auto haloMaterial = engine::Material::createUnlit({1.0f, 0.62f, 0.18f, 0.55f});
    return {"Bolt", [core, halo, haloMaterial](engine::World& w) -> engine::GameObject& {
                scene::Node bolt(w, "Projectile");
                bolt.mesh(core, content::glowMaterial());
                bolt.child("Halo").mesh(halo, haloMaterial);
                bolt.box({0.6f, 0.6f, 2.0f}, glm::vec3(0.0f), true);
                return bolt;
            }};
}

void muzzleFlash(engine::ParticleSystem& p) {
    silentUntilEmitted(p);
    p.direction = {0.0f, 0.0f, 1.0f};
    p.coneAngle = 30.0f;
    p.startLifetime = 0.09f;
    p.startSpeed = 10.0f;
    p.startSize = 0.55f;
    p.endSize = 0.15f;
    p.startColor = {1.0f, 0.9f, 0.55f, 1.0f};
    p.endColor = {1.0f, 0.45f, 0.1f, 0.0f};
    p.additive = true;
    p.worldSpace = false;  // rides with the bike
    p.maxParticles = 24;
}

// Where a bolt lands: a spray of sparks that goes once it has burnt out.
engine::Template boltSparkTemplate() {
    return {"BoltSpark", [](engine::World& w) -> engine::GameObject& {
                scene::Node spark(w, "BoltSpark");
                spark.with<engine::ParticleSystem>([](engine::ParticleSystem& p) {
                    p.looping = false;
                    p.duration = 0.05f;
                    p.emissionRate = 700.0f;
                    p.direction = {0.0f, 0.3f, -1.0f};
                    p.coneAngle = 75.0f;
                    p.startLifetime = 0.45f;
                    p.startSpeed = 11.0f;
                    p.startSize = 0.3f;
                    p.endSize = 0.05f;
                    p.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
                    p.endColor = {1.0f, 0.35f, 0.05f, 0.0f};
                    p.gravityModifier = 1.2f;
                    p.additive = true;
                    p.maxParticles = 48;
                });
                w.destroy(spark.object(), 1.0);
                return spark;
            }};
}

// Meshes every copy of a bike shares, made with its template when the scene builds, so starting a run
// makes none.
struct SharedMeshes {
    std::shared_ptr<engine::Mesh> headlightPool, tailLightPool, flame;
};

SharedMeshes sharedMeshes() {
    return {content::lightPoolMesh(4.6f, 22.0f), content::lightPoolMesh(1.6f, 2.4f),
            engine::Mesh::cone(0.03f, 0.11f, kFlameLength, 10, engine::Axis::Z)};
}

engine::GameObject& buildBike(engine::World& world, int index, const SharedMeshes& meshes) {
    const content::BikeModel& model = content::bikeModel(index);
    const auto material = content::vertexColourMaterial();

    scene::Node bike(world, model.name);
    // A copy starts in the lane right of the centre line; the race only sets its z.
    bike.tag("Player").layer(layers::Bike).at({highway::kLanes[2], 0.0f, 0.0f});
    auto& body = bike.add<engine::Rigidbody>();
    body.setMass(kMass);
    body.setUseGravity(false);  // the bike holds itself at height 0
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    bike.box({0.7f, 1.5f, model.length}, {0.0f, 0.75f, 0.0f});

    scene::Node anchor = bike.child("backAnchor");
    scene::Node carBody = anchor.child("carBody");
    scene::Node solid = carBody.child("BodySolid");
    solid.mesh(model.body, material);
    solid.child("Rider").mesh(model.rider, material);
    scene::Node front = solid.child("WheelFront").at(model.frontAxle).mesh(model.frontWheel, material);
    scene::Node rear = solid.child("WheelRear").at(model.rearAxle).mesh(model.rearWheel, material);
    // Lamps glow by themselves; at night the head and tail lamps also light the road around the bike,
    // so it reads against a dark road. They belong to the intact bike and go with it at the crash.
    solid.child("Lamps").mesh(model.lamps, content::glowMaterial());
    scene::Node beam = solid.child("HeadlightPool")
                           .at({0.0f, 0.03f, model.headlight.z + 0.2f})
                           .mesh(meshes.headlightPool, content::headlightPoolMaterial());
    scene::Node tailPool = solid.child("TailLightPool")
                               .at({0.0f, 0.03f, model.tailLight.z - 0.1f})
                               .euler({0.0f, 180.0f, 0.0f})
                               .mesh(meshes.tailLightPool, content::tailLightPoolMaterial());
    solid.add<NightLights>().pools = {beam.object(), tailPool.object()};
    // The wreck: the bike's own frame and wheels, the front one twisted on its fork, what broke off, and
    // the rider thrown from it. The tumble lays it on its side; BikeWreck skids it on and lays the rider
    // down beside it.
    scene::Node wreck = carBody.child("BodyFractured");
    wreck.child("WreckFrame").mesh(model.body, material);
    wreck.child("WreckWheelFront")
        .at(model.frontAxle)
        .euler({0.0f, 28.0f, 0.0f})
        .mesh(model.frontWheel, material);
    wreck.child("WreckWheelRear")
        .at(model.rearAxle)
        .euler({12.0f, 0.0f, 0.0f})
        .mesh(model.rearWheel, material);
    wreck.child("WreckParts").mesh(model.wreckParts, material);
    scene::Node thrownRider = wreck.child("Rider").mesh(model.fallenRider, material);
    auto& fallen = wreck.add<BikeWreck>();
    fallen.rider = thrownRider.transform();
    scene::Node scrape =
        wreck.child("ScrapeSparks").at({0.0f, 0.1f, 0.0f}).with<engine::ParticleSystem>(scrapeSparks);
    fallen.scrapeSparks = *scrape.object().getComponent<engine::ParticleSystem>();
    fallen.road = {highway::kCenterX - highway::kRoadWidth * 0.5f,
                   highway::kCenterX + highway::kRoadWidth * 0.5f};
    wreck.active(false);

    // Both effects are active in the template: the bike finds them by name when it becomes active and
    // switches them off in its first frame.
    // The boost effect keeps quiet until the bike switches it on; its cone of flame streams backwards.
    scene::Node nitro = bike.child("Nitro Effect").at(model.exhaust + glm::vec3(0.0f, 0.0f, -0.05f));
    nitro.with<engine::ParticleSystem>(boostFlame).add<EffectBehaviour>();
    nitro.child("Flame")
        .at({0.0f, 0.0f, -kFlameLength * 0.5f})
        .mesh(meshes.flame, content::flameMaterial())
        .with<scrollUv>([](scrollUv& s) {
            s.uvAnimationRate = {0.35f, -4.0f};
        });
    bike.child("Smoke Trail")
        .at({0.0f, 0.08f, model.rearAxle.z - 0.1f})
        .with<engine::ParticleSystem>(brakeSmoke);

    scene::Node nose = bike.child("CrashPoint").at({0.0f, 0.7f, model.length * 0.5f});
    scene::Node sparks = nose.child("CrashSparks").with<engine::ParticleSystem>(crashSparks);
    scene::Node debris = nose.child("CrashDebris").with<engine::ParticleSystem>(crashDebris);
    auto& burst = bike.add<CrashBurst>();
    burst.sparks = *sparks.object().getComponent<engine::ParticleSystem>();
    burst.debris = *debris.object().getComponent<engine::ParticleSystem>();

    // The weapon fires from just ahead of the front wheel; the HUD's FIRE button and F reach it by type.
    scene::Node muzzle = bike.child("Muzzle").at({0.0f, 0.7f, model.length * 0.5f + 0.6f});
    auto& weapon = bike.add<engine::WeaponLauncher>();
    weapon.ammunition = Ammunition::counter;  // one counter for every bike, kept across runs
    weapon.projectileTemplate = boltTemplate();
    weapon.muzzle = muzzle.transform();
    weapon.damage = kShotDamage;
    weapon.projectileSpeed = kShotSpeed;
    weapon.projectileLifetime = kShotLifetime;
    weapon.impactEffect = boltSparkTemplate();
    muzzle.with<engine::ParticleSystem>(muzzleFlash);
    weapon.muzzleFlash = *muzzle.object().getComponent<engine::ParticleSystem>();
    weapon.fireSound = sounds::shared().shot;
    weapon.emptySound = sounds::shared().emptyClick;
    weapon.soundVolume = 0.8f;

    auto& control = bike.add<playerBIKEControl>();
    control.turnSpeed = kTemplateTurnSpeed;
    control.carSpeed = kTemplateCarSpeed;
    control.tilt = model.tilt;
    control.limits = {highway::kBikeMinX, highway::kBikeMaxX};
    control.carBody = carBody.transform();
    control.wheelObjs = {front.transform(), rear.transform()};
    control.wheelSpeed = model.wheelSpeed;
    control.backAnchor = anchor.transform();
    control.BodySolid = solid.object();
    control.BodyFractured = wreck.object();
    return bike;
}

}  // namespace

engine::Template bikeTemplate(int index) {
    return {content::bikeName(index),
            [index, meshes = sharedMeshes()](engine::World& w) -> engine::GameObject& {
                return buildBike(w, index, meshes);
            }};
}

std::vector<engine::Template> bikeTemplates() {
    std::vector<engine::Template> out;
    for (int i = 0; i < content::kBikeCount; ++i) out.push_back(bikeTemplate(i));
    return out;
}

}  // namespace game
