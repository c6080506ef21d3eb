/*
 * Rewards the player for passing close to a vehicle: entering the zone adds nitrous and records
 * the position, and leaving it compares the distance covered.
 */
#include "game/pickups/close_call.h"

#include <string_view>

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/hud/ui_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/state/run_steps.h"

namespace game {

namespace {
bool isPlayer(const engine::Collider& c) {
    // Matches "Player" anywhere in the tag, with case respected.
    return std::string_view(c.gameObject().tag()).find("Player") != std::string_view::npos;
}
}  // namespace

void CloseCall::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    entrancePoint = other.transform().position();
    state::chargeNitrousBelowFull(1.0f);
    engine::require(NitrousIndicator::Static, "NitrousIndicator.Static").UpdateNitrousDisplay();
}

void CloseCall::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other)) return;
    // Measured in a straight line from entry to exit: entering at z 100 and leaving at z 125 gives
    // 25 and counts, while exactly 20 does not.
    if (glm::distance(other.transform().position(), entrancePoint) > kOvertakeDistance)
        engine::require(UIControl::Static, "UIControl.Static").showCoinAwardMessage();
}

}  // namespace game
