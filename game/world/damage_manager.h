#pragma once
// Hit points of a traffic vehicle that the bike's weapon can destroy.
#include "engine/core/behaviour.h"

namespace game {

class DamageManager : public engine::Behaviour {
public:
    inline static int destroyCars = 0;  // vehicles destroyed in the current run
};

}  // namespace game
