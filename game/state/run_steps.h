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
// charge ran out), the bike (its first frame, the crash). While a boost's shortest burn lasts, letting
// go keeps the boost: a tap of the nitrous button shows a boost, not one frame of it.
inline void rideNormally() {
    run.isDoubleSpeed = run.nitrousBurstLeft > 0.0f ? kBoostMultiplier : 1.0f;
}

// The nitrous indicator: a boost the nitrous button started burns for at least `seconds`.
inline void startBoostBurst(float seconds) {
    run.nitrousBurstLeft = seconds;
}
// The indicator (the burst burnt, the charge ran out, the race button took over) and the crash.
inline void endBoostBurst(float spent = -1.0f) {
    run.nitrousBurstLeft = spent < 0.0f ? 0.0f : std::max(0.0f, run.nitrousBurstLeft - spent);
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
