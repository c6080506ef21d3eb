#pragma once
// Hit points of a traffic vehicle that the bike's weapon can destroy. Projectiles find it through
// engine::Damageable; each hit plays one of the vehicle's hit sounds, and the hit that uses up the
// points leaves the effect behind, removes the vehicle and counts it for the results screen.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/template.h"
#include "engine/weapons/damageable.h"
#include "game/state/run_state.h"

namespace game {

class DamageManager : public engine::Behaviour, public engine::Damageable {
public:
    // Vehicles destroyed in the current run; the results screen pays for them. It lives for the process
    // and is cleared by resetRunCount() when a run starts, so no run is paid for another's vehicles.
    inline static int& destroyCars = state::run.destroyCars;

    std::vector<engine::AudioClipPtr> HitSound;  // one drawn at random per hit; may be empty
    engine::Template Effect;                     // created where the vehicle was destroyed; may be empty
    int HP = 100;

    static void resetRunCount() { destroyCars = 0; }

    void ApplyDamage(int damage);
    void Dead();

    void applyDamage(int amount) override { ApplyDamage(amount); }

private:
    // Set by Dead. The object goes only at the end of the frame, and a second shot in the same frame
    // (HP exactly 0 is not negative) must neither count the vehicle again nor leave a second effect.
    bool dead_ = false;
};

}  // namespace game
