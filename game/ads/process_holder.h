#pragma once
// Shared lifetime rule of the two ad holders: one per process, later copies go at once.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

// Removes a later copy of a process-wide holder. It is deactivated at once, so nothing can find it or
// start it before it is freed at the end of the scene build.
inline void removeDuplicateHolder(engine::Behaviour& holder) {
    engine::GameObject& g = holder.gameObject();
    g.setActive(false);
    holder.world().destroy(g);
}

}  // namespace game
