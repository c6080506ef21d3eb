#pragma once
// How the rider steers: the on-screen buttons (Touchs) or by tilting the device (Gyro).
#include "engine/core/behaviour.h"

namespace game {

class ControlMode : public engine::Behaviour {
public:
    // A plain enum over int on purpose: any other stored value steers with nothing.
    enum Mode : int { Touchs = 0, Gyro = 1 };
    inline static Mode mode = Touchs;
};

}  // namespace game
