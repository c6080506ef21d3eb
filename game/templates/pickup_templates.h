#pragma once
// The pickups the spawner places on the road, as object templates.
//
// Coin groups: a root (placed 3 units above the road) with coins in a line, a lane change, an S-curve
// or a low arc just above the road. Each coin is tagged "coin" and carries a trigger box and
// coinControl; its face spins.
// Power-ups: the magnet ("Magnet"), the nitrous bottle ("InstantNitrous") and the ammunition crate
// (tag "Bullet", spun by Bulletrotate and taken by BulletController: 40 rounds in all with the
// bike's own 20). Their roots are placed 5 units up; the trigger box and the model hang down to where
// the bike rides. Every group and power-up removes itself once the bike has left it behind.
//
// The spawner never picks the last template of its lists, so the lists end with a spare.
#include <vector>

#include "engine/core/template.h"

namespace game {

enum class CoinPattern { Line, LaneChange, Curve, Arc };

engine::Template coinGroupTemplate(CoinPattern pattern);
// Line, lane change, curve, arc, then a spare line.
std::vector<engine::Template> coinGroupTemplates();

engine::Template magnetTemplate();
engine::Template instantNitrousTemplate();
engine::Template ammunitionTemplate();
// Magnet, instant nitrous, ammunition, then a spare ammunition crate.
std::vector<engine::Template> powerPickupTemplates();

}  // namespace game
