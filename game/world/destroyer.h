#pragma once
// Removes its object the moment no camera sees it any more, ahead of the bike or behind it.
#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace game {

class Destroyer : public engine::Behaviour {
public:
    void onBecameInvisible() override { world().destroy(gameObject()); }
};

}  // namespace game
