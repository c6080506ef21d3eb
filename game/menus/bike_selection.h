#pragma once
// The legacy garage's bike choice. Its index picks the stats the race rides with, the close camera view
// and the speedometer; the garage screen itself comes later.
#include "engine/core/behaviour.h"

namespace game {

class BIKESelection : public engine::Behaviour {
public:
    inline static int BIKEIndex = 0;
};

}  // namespace game
