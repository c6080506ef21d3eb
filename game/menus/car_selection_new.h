#pragma once
// The garage's bike choice: its index picks the bike model the race creates.
#include "engine/core/behaviour.h"

namespace game {

class CarSelectionNew : public engine::Behaviour {
public:
    inline static int CarIndex = 0;
};

}  // namespace game
