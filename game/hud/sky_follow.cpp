/*
 * Late in the frame, copies the target's x and z but not its height; without a target it does
 * nothing.
 */
#include "game/hud/sky_follow.h"

#include "game/race/game_play_controller.h"

namespace game {

void skyFollow::lateUpdate() {
    if (GamePlayController::isGameEnded || !targetTrans) return;
    const glm::vec3 t = targetTrans->position();
    engine::require(thisTransform, "skyFollow.thisTransform")
        .setPosition({t.x + offset.x, offset.y, t.z + offset.z});
}

}  // namespace game
