/*
 * Watches the launcher's count of dry fires and starts a countdown when it changes. The countdown
 * drives the label's colour and scale, both computed from the resting values saved in start, so
 * repeated flashes never build up.
 */
#include "game/hud/ammo_label_flash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/failure.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/weapons/weapon_launcher.h"

namespace game {

void AmmoLabelFlash::awake() {
    engine::checkWired(*this, {WIRED_FIELD(label)});
}

void AmmoLabelFlash::start() {
    engine::TextMesh& t = WIRED(label);
    restColor_ = t.color;
    restScale_ = t.transform().localScale();
}

void AmmoLabelFlash::update() {
    if (!launcher_) {
        // The bike is created when the run starts; the FIRE button reaches its launcher the same way.
        if (engine::WeaponLauncher* l = world().findObjectOfType<engine::WeaponLauncher>()) {
            launcher_ = *l;
            // The present count is the baseline, so dry fires from before the launcher was found
            // start no flash.
            seenDryFires_ = l->dryFires();
        }
    }
    engine::TextMesh& t = WIRED(label);
    if (engine::WeaponLauncher* l = launcher_.get(); l && l->dryFires() != seenDryFires_) {
        seenDryFires_ = l->dryFires();
        left_ = seconds;
    }
    if (left_ <= 0.0f) return;
    // Unscaled time lets the flash finish even while the time scale is 0.
    left_ = std::max(0.0f, left_ - time().unscaledDeltaTime);
    const float k = left_ / seconds;                // 1 at the pull, 0 at rest
    const float pulse = std::sin(k * 3.14159265f);  // swells and settles
    // With 0.6 seconds, the full flash colour holds for the first 0.2, until k drops below 2/3.
    t.color = glm::mix(restColor_, flashColor, std::min(1.0f, k * 1.5f));
    t.transform().setLocalScale(restScale_ * (1.0f + 0.35f * pulse));
    if (left_ <= 0.0f) {
        t.color = restColor_;
        t.transform().setLocalScale(restScale_);
    }
}

}  // namespace game
