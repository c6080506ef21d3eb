/*
 * Picks a pose from the current screen size and writes it to the camera's local transform, or does
 * nothing when no camera is set.
 */
#include "game/garage/showroom_framing.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/camera/view_math.h"

namespace game {

void ShowroomFraming::frame() {
    if (!camera) return;
    // A square screen takes the wide pose.
    const Pose& pose = isTall(engine::Screen::of(world()).size()) ? tall : wide;
    engine::Transform& t = camera->transform();
    t.setLocalPosition(pose.position);
    t.setLocalRotation(lookRotation(pose.target - pose.position));
}

}  // namespace game
