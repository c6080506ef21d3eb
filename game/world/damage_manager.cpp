/*
 * Subtracts hits from a vehicle's points and, once they are used up, replaces it with its effect
 * and raises the shared run count.
 */
#include "game/world/damage_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0 || dead_) return;
    if (!HitSound.empty()) {
        const int k = random().range(0, static_cast<int>(HitSound.size()));
        engine::AudioSource::playClipAtPoint(world(), HitSound[static_cast<size_t>(k)],
                                             transform().position(), 1.0f);
    }
    // From 100 points, hits of 60 and 40 leave 40 and then exactly 0, which already destroys the
    // vehicle.
    HP -= damage;
    if (HP <= 0) Dead();
}

void DamageManager::Dead() {
    if (dead_) return;
    dead_ = true;
    if (Effect) world().instantiate(Effect, transform().position(), transform().rotation());
    world().destroy(gameObject());
    ++destroyCars;
    engine::Log::line("enmy destroy" + std::to_string(destroyCars));
}

}  // namespace game
