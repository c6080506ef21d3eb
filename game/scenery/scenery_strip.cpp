#include "game/scenery/scenery_strip.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/player/player_bike_control.h"
#include "game/state/run_state.h"

namespace game {

void SceneryStrip::lateUpdate() {
    const float bikeZ = state::run.thisPosition.z;
    engine::Transform& self = transform();
    if (followBike) {
        // The wreck stands still; so does the sky, and the backdrops hanging in it stay put with it.
        if (state::run.isGameEnded) return;
        const glm::vec3 p = self.position();
        self.setPosition({p.x, p.y, bikeZ});
        return;
    }
    if (span <= 0.0f) return;
    const float start = bikeZ - behind;
    for (engine::Transform* child : self.children()) {
        const glm::vec3 p = child->position();
        const float wraps = std::floor((p.z - start) / span);
        if (wraps != 0.0f) child->setPosition({p.x, p.y, p.z - wraps * span});
    }
}

}  // namespace game
