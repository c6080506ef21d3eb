/*
 * Moves the camera once per fixed step: eased chase, exact placement behind the bike, or free
 * drift once the run has ended or there is no target. The view settings are read from their lists
 * on every step, so a preset written into slot 3 takes effect at the next one.
 */
#include "game/camera/bike_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "game/camera/view_math.h"
#include "game/progress/keystash_x.h"
#include "game/state/run_state.h"

namespace game {

void BIKECamera::awake() {
    engine::checkWired(
        *this, {WIRED_FIELD(OffectTypes), WIRED_FIELD(camRotations), WIRED_FIELD(cam2Offsetforbikes)});
    registerCall("ChangeCamera", [this] { ChangeCamera(); });
    registerCall("disableScript", [this] { disableScript(); });
}

void BIKECamera::start() {
    speed = kStartSpeed;
    Static = this;
}

void BIKECamera::disableScript() {
    engine::Transform& self = transform();
    self.setRotation(lookRotation(targetTrans->position() - self.position()));
    speed = 0.3f;
}

void BIKECamera::fixedUpdate() {
    offset = WIRED_AT(OffectTypes, kViewSlot);
    engine::Transform& view = *thisTransform;
    view.setRotation(engine::Transform::euler(WIRED_AT(camRotations, kViewSlot)));

    if (!state::run.isGameEnded && targetTrans) {
        const glm::vec3 bike = targetTrans->position();
        if (camIndex == kCloseView) {
            const glm::vec3& place = WIRED_AT(cam2Offsetforbikes, state::choices.BIKEIndex);
            engine::Log::line("Bike Z Position: " + KeystashX::floatText(bike.z));
            view.setPosition({bike.x, place.y, bike.z + place.z});
        } else {
            // Only z follows the bike, and offset.z counts for a sixth: with offset.z at -36 and
            // the bike at z 100, the goal is z 94.
            const glm::vec3 goal(offset.x, offset.y, bike.z + offset.z / 6.0f);
            view.setPosition(slerpVector(view.position(), goal, kChaseFactor));
        }
        return;
    }
    engine::Transform& self = transform();
    if (self.position().y < kDriftHeight)
        self.setPosition(self.position() + glm::vec3(0.0f, kClimbPerStep, 0.0f));
    // speed is a distance per fixed step, not per second, so another step rate changes the drift.
    view.translate({0.0f, 0.0f, speed}, engine::Space::Self);
}

}  // namespace game
