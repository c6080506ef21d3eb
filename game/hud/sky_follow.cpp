#include "game/hud/sky_follow.h"

#include "engine/core/wiring.h"
#include "game/race/game_play_controller.h"
namespace game {
#include "engine/core/wiring.h"
void skyFollow::lateUpdate() {
#include "engine/core/wiring.h"
    if (GamePlayController::isGameEnded || !targetTrans) return;
#include "engine/core/wiring.h"
    const glm::vec3 t = targetTrans->position();
#include "engine/core/wiring.h"
    WIRED(thisTransform)
#include "engine/core/wiring.h"
        .setPosition({t.x + offset.x, offset.y, t.z + offset.z});
#include "engine/core/wiring.h"
}
#include "engine/core/wiring.h"
}  // namespace game
#include "engine/core/wiring.h"
