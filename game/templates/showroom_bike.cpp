/*
 * Assembles the showroom bike under a single root and wires the drive, wheel and tilt behaviours
 * to the objects they act on. The drive sits on the bike and the tilt acts on the body below it,
 * so the two move different transforms. The returned struct holds plain pointers, which do not
 * keep the objects alive.
 */
#include "game/templates/showroom_bike.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/builder/scene_object.h"
#include "game/content/bike_models.h"
#include "game/content/road_pieces.h"
#include "game/player/bike_move.h"
#include "game/player/test_behaviour.h"
#include "game/player/whele_rotation.h"

namespace game {

ShowroomBike buildShowroomBike(engine::World& world, int model, const ShowroomSpots& spots) {
    // An index out of range is pulled to the nearest bike: -1 gives the first and a too large one
    // the last.
    const content::BikeModel& look = content::bikeModel(std::clamp(model, 0, content::kBikeCount - 1));
    const auto material = content::vertexColourMaterial();
    ShowroomBike out;

    scene::Node root(world, "ShowroomBike");
    scene::Node entry = root.child("EntryPoint").at(spots.entry);
    scene::Node park = root.child("ParkSpot").at(spots.park);
    scene::Node last = root.child("FinalSpot").at(spots.last);

    // It stands at the entry point until it first drives.
    scene::Node bike = root.child("Showroom " + look.name).at(spots.entry);
    // Rider and wheels hang under the body, so they tip with it.
    scene::Node body = bike.child("Body");
    body.mesh(look.body, material);
    body.child("Rider").mesh(look.rider, material);
    scene::Node front = body.child("WheelFront").at(look.frontAxle).mesh(look.frontWheel, material);
    scene::Node back = body.child("WheelBack").at(look.rearAxle).mesh(look.rearWheel, material);
    out.frontWheel = &front.add<WheleRotation>();
    out.backWheel = &back.add<WheleRotation>();

    auto& drive = bike.add<BikeMove>();
    drive.FirstPosition = entry.transform();
    drive.parkposition = park.transform();
    drive.LastParkPostion = last.transform();
    drive.WheelFront = front.object();
    drive.WheelBack = back.object();

    // The stand is a child of the root, not of the bike, so deactivating the bike leaves it
    // active.
    scene::Node stand = root.child("BrakeTilt");
    auto& tilt = stand.add<test>();
    tilt.gb = body.object();

    out.root = &root.object();
    out.bike = &bike.object();
    out.body = &body.object();
    out.drive = &drive;
    out.tilt = &tilt;
    return out;
}

}  // namespace game
