#pragma once
// The bike's ammunition: one counter for the whole process, shared by every weapon launcher the bike
// templates build, so that pickups and the HUD's ammunition label reach it without a launcher at hand.
// It survives scene changes like the race's other statics.
#include <memory>

namespace game {

struct Ammunition {
    // Handed to each bike's weapon launcher; shots spend it.
    inline static const std::shared_ptr<int> counter = std::make_shared<int>(0);
    static int& sharedAmmo() { return *counter; }
    static void add(int amount) { *counter += amount; }
};

}  // namespace game
