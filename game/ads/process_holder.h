#pragma once
// Shared lifetime rule of the two ad holders: one per process, later copies go at once.
#include <limits>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

// Removes a later copy of a process-wide holder. It is deactivated at once, so nothing can find it or
// start it, and freed at the next delayed-destroy pass: freeing it from inside its own awake would free
// the running behaviour while a scene load is waking its objects (the world flushes destroys at once
// outside a frame).
inline void removeDuplicateHolder(engine::Behaviour& holder) {
    engine::GameObject& g = holder.gameObject();
    g.setActive(false);
    holder.world().destroy(g, std::numeric_limits<double>::min());
}

}  // namespace game
