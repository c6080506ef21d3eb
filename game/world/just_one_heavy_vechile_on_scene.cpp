#include "game/world/just_one_heavy_vechile_on_scene.h"

#include "engine/core/world.h"
#include "game/state/run_state.h"

namespace game {

void JustOneHeavyVechileOnScene::start() {
    if (isHeavyVechileOnScene) {
        world().destroy(gameObject());
        return;
    }
    isHeavyVechileOnScene = true;
    holdsSlot_ = true;
}

void JustOneHeavyVechileOnScene::onBecameInvisible() {
    if (state::run.thisPosition.z <= transform().position().z) return;
    world().destroy(gameObject(), kRemoveDelay);
    // Freed now, not when the object goes a second later: a heavy vehicle admitted in that second must
    // not lose the slot to this one's removal.
    if (holdsSlot_) isHeavyVechileOnScene = false;
    holdsSlot_ = false;
}

void JustOneHeavyVechileOnScene::onDestroy() {
    if (holdsSlot_) isHeavyVechileOnScene = false;
    holdsSlot_ = false;
}

}  // namespace game
