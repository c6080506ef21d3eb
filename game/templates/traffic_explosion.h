#pragma once
// What a shot-down vehicle leaves behind: a fireball burst, a column of smoke and a few sparks, on an
// object that removes itself once the particles are gone. Used as DamageManager::Effect. The root is an
// EffectBehaviour object: a copy wakes stopped and plays in its first frame.
#include "engine/core/template.h"

namespace game {

inline constexpr double kExplosionLifetime = 3.0;

engine::Template explosionTemplate();

}  // namespace game
