/*
 * Makes road segments leapfrog: a Player contact moves the partner and disarms this segment, then
 * a delayed call, registered by name in awake, arms it again unless the game-ended event cancels
 * that call first.
 */
#include "game/world/road_generator.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/state/run_state.h"

namespace game {

void RoadGenerator::awake() {
    registerCall("SwitchRoadBlocks", [this] { SwitchRoadBlocks(); });
}

void RoadGenerator::onEnable() {
    gameEndedSub = state::events.gameEnded.subscribe(
        [this](const void* s, const engine::EventArgs& a) { cancelDestroy(s, a); });
}

void RoadGenerator::onDisable() {
    gameEndedSub.reset();
}

void RoadGenerator::cancelDestroy(const void*, const engine::EventArgs&) {
    cancelInvoke("SwitchRoadBlocks");
}

void RoadGenerator::onTriggerEnter(engine::Collider& other) {
    // The tag is searched, not compared, so a longer tag that contains Player also counts.
    if (other.gameObject().tag().find("Player") == std::string::npos || justOnce) return;
    engine::GameObject& partner = *otherRoadBlock;
    partner.setName("road" + std::to_string(roadBlockCount));
    ++roadBlockCount;
    partner.transform().translate({0.0f, 0.0f, BlockDistance}, engine::Space::Self);
    justOnce = true;
    invoke("SwitchRoadBlocks", kRearmDelay);
}

}  // namespace game
