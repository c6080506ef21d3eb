#pragma once
// The bike's ammunition: one counter for the whole process (game/state), shared by every weapon launcher
// the bike templates build, so that pickups and the HUD's ammunition label reach it without a launcher
// at hand. It survives scene changes and runs.
#include <memory>

#include "game/state/run_state.h"

namespace game {

struct Ammunition {
    // Handed to each bike's weapon launcher; shots spend it.
    inline static const std::shared_ptr<int>& counter = state::ammunition();
    static int& sharedAmmo() { return state::process.sharedAmmo; }
    static void add(int amount) { state::process.sharedAmmo += amount; }
};

}  // namespace game
