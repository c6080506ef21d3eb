#include "game/hud/sky_follow.h"

#include "game/state/run_state.h"

namespace game {

void skyFollow::lateUpdate() {
    if (state::run.isGameEnded || !targetTrans) return;
    const glm::vec3 t = targetTrans->position();
    engine::require(thisTransform, "skyFollow.thisTransform")
        .setPosition({t.x + offset.x, offset.y, t.z + offset.z});
}

}  // namespace game
