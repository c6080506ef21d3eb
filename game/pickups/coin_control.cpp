/*
 * Runs a coin from the road to the bike. Enabling subscribes it to the magnet and end-of-run
 * events, which resize its pickup box or destroy it. Once moveToPlayer is set, update flies it
 * toward the bike's shared position until it falls behind in z, and absorb then pays out and
 * removes it.
 */
#include "game/pickups/coin_control.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/hud/sound_controller.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace game {

glm::vec3 coinControl::moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float squared = glm::dot(delta, delta);
    // Equal points return early, as there is no direction to divide out. A target within reach is
    // returned exactly: with a step of 2, going from z 0 to z 5 gives 2, then 4, then 5.
    if (squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep)) return to;
    return from + delta / std::sqrt(squared) * maxStep;
}

void coinControl::onEnable() {
    thisTrans = transform();
    box = gameObject().getComponent<engine::BoxCollider>();
    // Read before the magnet can enlarge the box below, since resetSize restores this value.
    if (box) originalScale = box->size();
    using Args = engine::EventArgs;
    magnetOnSub = state::events.switchOnMagnetPower.subscribe(
        [this](const void* s, const Args& a) { onMagenetPower(s, a); });
    magnetOffSub = state::events.switchOFFMagnetPower.subscribe(
        [this](const void* s, const Args& a) { offMagenetPower(s, a); });
    gameEndedSub =
        state::events.gameEnded.subscribe([this](const void* s, const Args& a) { onGameEnd(s, a); });
    // A coin that appears while the magnet is already on has missed the event, so it applies the
    // effect itself.
    if (isONMagetPower) onMagenetPower(nullptr, {});
}

void coinControl::onDisable() {
    // The callbacks capture this, so the subscriptions end when the coin is disabled.
    magnetOnSub.reset();
    magnetOffSub.reset();
    gameEndedSub.reset();
}

void coinControl::onMagenetPower(const void*, const engine::EventArgs&) {
    isONMagetPower = true;
    if (box) box->setSize(kMagnetBox);
}

void coinControl::offMagenetPower(const void*, const engine::EventArgs&) {
    isONMagetPower = false;
    resetSize();
}

void coinControl::resetSize() {
    if (box) box->setSize(originalScale);
}

void coinControl::onGameEnd(const void*, const engine::EventArgs&) {
    world().destroy(gameObject());
}

void coinControl::update() {
    if (!moveToPlayer) return;
    engine::Transform& self = *thisTrans;
    const glm::vec3 bike = state::run.thisPosition;
    // A coin that caught up with the bike sits exactly on its position, level with it; it counts as
    // passed as soon as the bike has moved on, before it would step onto the bike again.
    if (self.position().z >= bike.z) {
        // With the bike at z 100, the coin straight ahead at 103 and a multiplier of 1, the coin
        // moves to 101 and waits for the next frame.
        self.setPosition(moveTowards(self.position(), bike, kStepPerFrame * state::run.isDoubleSpeed));
        if (self.position().z >= bike.z) return;
    }
    absorb();
}

void coinControl::absorb() {
    // Cleared first, so a further update before the object is gone cannot pay out twice.
    moveToPlayer = false;
    state::chargeNitrousBelowFull(kNitrousPerCoin);
    engine::require(NitrousIndicator::Static, "NitrousIndicator.Static").UpdateNitrousDisplay();
    engine::require(SoundController::Static, "SoundController.Static").playCoinHit();
    world().destroy(gameObject());
}

}  // namespace game
