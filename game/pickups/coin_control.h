#pragma once
// Coins and the magnet. For now only the magnet flag the race controller resets at the start of a run.
#include "engine/core/behaviour.h"

namespace game {

class coinControl : public engine::Behaviour {
public:
    inline static bool isONMagetPower = false;
};

}  // namespace game
