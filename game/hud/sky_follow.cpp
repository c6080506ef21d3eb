/*
 * Recomputes the backdrop's position from the target's instead of adding up movement, so no drift
 * builds up.
 */
#include "game/hud/sky_follow.h"

#include "engine/core/wiring.h"
#include "game/state/run_state.h"

namespace game {

void skyFollow::lateUpdate() {
    if (state::run.isGameEnded || !targetTrans) return;
    const glm::vec3 t = targetTrans->position();
    WIRED(thisTransform).setPosition({t.x + offset.x, offset.y, t.z + offset.z});
}

}  // namespace game
