// The contact side of the bike: pickups, the crash and the tumble after it. The run's three events
// are raised from here.
#include "game/player/player_bike_control.h"

namespace game {

void playerBIKEControl::switchoffmagnet() { switchOFFMagnetPower.raise(nullptr); }

void playerBIKEControl::EndMagnetPower() { switchOFFMagnetPower.raise(nullptr); }

// Pickups by trigger, the crash into traffic or a barrier and its tumble come with the contact
// handling; until then a bike never leaves the riding state and this step has nothing to do.
void playerBIKEControl::crashedStep() {}

}  // namespace game
