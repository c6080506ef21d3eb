#pragma once
// At most one heavy vehicle (bus, truck) on the road at a time. The first one admitted holds the slot;
// another one that starts meanwhile is removed at once. The slot frees when the admitted vehicle drops
// out of view behind the bike, and also whenever it goes in any other way (it hit another vehicle, it
// was shot, its scene ended) and when a race scene loads: a slot held by a vehicle that is gone would
// keep every later heavy vehicle off the road for the rest of the process.
#include "engine/core/behaviour.h"
#include "game/state/run_state.h"

namespace game {

class JustOneHeavyVechileOnScene : public engine::Behaviour {
public:
    static constexpr double kRemoveDelay = 1.0;

    inline static bool& isHeavyVechileOnScene = state::run.isHeavyVechileOnScene;

    // A race scene loads: nothing of an earlier scene can still hold the slot.
    static void releaseSlot() { isHeavyVechileOnScene = false; }
    bool holdsSlot() const { return holdsSlot_; }

    void start() override;
    void onBecameInvisible() override;
    void onDestroy() override;

private:
    bool holdsSlot_ = false;
};

}  // namespace game
