#pragma once
// The two run values with many writers by design, each reason to write one named step, so that this
// page says who sets them and why.
#include <algorithm>

#include "game/state/run_state.h"

namespace game::state {

// playerBIKEControl::isDoubleSpeed, the bike's speed multiplier.
inline constexpr float kRaceMultiplier = 2.0f;   // the HUD's race button held
inline constexpr float kBoostMultiplier = 1.8f;  // nitrous burning

// The HUD: the race button is held (it also asks for the boost).
inline void rideRacing() {
    run.isDoubleSpeed = kRaceMultiplier;
}
// The nitrous indicator: the boost burns this frame.
inline void rideBoosting() {
    run.isDoubleSpeed = kBoostMultiplier;
}
// Back to the plain speed: the HUD (race and nitrous buttons let go, resume), the nitrous indicator (the
// charge ran out), the bike (its first frame, the crash).
inline void rideNormally() {
    run.isDoubleSpeed = 1.0f;
}

// NitrousIndicator::NitrousCount, the boost's charge.
inline constexpr float kNitrousFull = 100.0f;

// The nitrous indicator, when it becomes active: the charge bought in the shop plus the start bonus.
inline void fillNitrousForStart(int storedUnits, int startBonus) {
    run.NitrousCount = static_cast<float>(storedUnits + startBonus);
}
// The nitrous indicator, each frame the boost burns: spends, kept within empty and full.
inline void burnNitrous(float amount) {
    run.NitrousCount = std::clamp(run.NitrousCount - amount, 0.0f, kNitrousFull);
}
// Coins and close-call zones: charge that stops adding once the gauge is full.
inline void chargeNitrousBelowFull(float amount) {
    if (run.NitrousCount < kNitrousFull) run.NitrousCount += amount;
}
// The bike, at an instant-nitrous pickup: a refill on top, whatever the gauge shows.
inline void refillNitrous(float amount) {
    run.NitrousCount += amount;
}

}  // namespace game::state
