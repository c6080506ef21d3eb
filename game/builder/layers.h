#pragma once
// Render and physics layers of the game's scenes. Cameras cull by these bits; the physics world's
// layer matrix (set by the race scene) decides which layers' colliders are ever tested together.
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace game::layers {

constexpr int Default = 0;
constexpr int Ui = 5;            // HUD, menus and pop-ups: 3D objects seen by their own orthographic camera
constexpr int MenuSky = 6;       // the menu scene's backdrop, drawn first by a camera of its own
constexpr int Showroom = 7;      // the garage's showroom, seen by its perspective camera between the two
constexpr int Bike = 8;          // the player's bike (its body and everything under it)
constexpr int Traffic = 9;       // traffic vehicles' bodies
constexpr int CloseCall = 10;    // the close-call zones around traffic: they only care about the bike
constexpr int Pickups = 11;      // coins and power-ups: the bike, bolts and road pieces, never traffic
constexpr int RoadTrigger = 12;  // the road segments' own triggers (not their meshes): only the bike counts

constexpr unsigned bit(int layer) {
    return 1u << layer;
}

// Close-call zones and road triggers touch the bike only; pickups never touch traffic or the zones.
inline void setCollisionMatrix(engine::World& world) {
    auto* physics = world.findService<engine::PhysicsWorld>();
    if (!physics) return;
    for (int other = 0; other < 32; ++other) {
        physics->setLayerCollision(CloseCall, other, other == Bike);
        physics->setLayerCollision(RoadTrigger, other, other == Bike);
    }
    physics->setLayerCollision(Pickups, Traffic, false);
}

}  // namespace game::layers
