/*
 * Shows the shell on a hit and counts frame time down until it is hidden again.
 */
#include "game/world/hit_flash.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

HitFlash::HitFlash() {
    registerCall("OnShotHit", [this] { OnShotHit(); });
}

void HitFlash::OnShotHit() {
    // A further hit restarts the full time instead of adding to it.
    left_ = seconds;
    if (engine::GameObject* s = shell.get()) s->setActive(true);
}

void HitFlash::update() {
    if (left_ <= 0.0f) return;
    left_ -= time().deltaTime;
    if (left_ <= 0.0f)
        if (engine::GameObject* s = shell.get()) s->setActive(false);
}

}  // namespace game
