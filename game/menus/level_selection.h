#pragma once
// The traffic-mode choice made before a race: 0 one-way traffic, 1 two-way traffic.
#include "engine/core/behaviour.h"

namespace game {

class levelSelection : public engine::Behaviour {
public:
    inline static int trafficMode = 0;
};

}  // namespace game
