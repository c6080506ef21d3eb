/*
 * Destroys its object once the bike is at least margin ahead in z, provided an earlier frame saw a
 * smaller gap.
 */
#include "game/pickups/remove_behind_bike.h"

#include "engine/core/world.h"
#include "game/state/run_state.h"

namespace game {

void RemoveBehindBike::update() {
    const float behind = state::run.thisPosition.z - transform().position().z;
    if (behind < margin)
        armed_ = true;
    else if (armed_)
        world().destroy(gameObject());
}

}  // namespace game
