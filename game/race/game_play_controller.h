#pragma once
// Runs one race: creates the bike, keeps the run's counters, times the spawning and ends the run.
#include "engine/core/behaviour.h"

namespace game {

class GamePlayController : public engine::Behaviour {
public:
    // Run counters shared with the bike, the HUD and the results screen; they live for the process.
    inline static int collectedCoinsCounts = 0;
    inline static int distanceTravelled = 0;
    inline static int overTakes = 0;
    inline static int score = 0;
    inline static bool isGameEnded = false;
};

}  // namespace game
