/*
 * Counts how often the tilt hint has been shown, removes it once the count is used up, and
 * otherwise grows its description in before a timed removal. onEnable has to run before start,
 * which needs the scale saved there.
 */
#include "game/player/tilt_tuto.h"

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_changes.h"
#include "game/progress/stored_values.h"
#include "game/state/run_state.h"

namespace game {

void TiltTuto::awake() {
    engine::checkWired(*this, {WIRED_FIELD(description), WIRED_FIELD(controller)});
}

void TiltTuto::onEnable() {
    engine::KeyValueStore& store = world().service<engine::KeyValueStore>();
    // Stored counts 0, 1 and 2 show the hint; at 3 it is destroyed and the count stays put.
    if (stored::counter(store, keys::TiltPlayTimes) < kShowings) {
        transform().setLocalScale(glm::vec3(1.0f));
        // Read again inside the write, so that a count stored meanwhile is not lost.
        stored::changeInt(store, keys::TiltPlayTimes, [](int n) { return n + 1; });
    } else {
        world().destroy(gameObject());
    }
    engine::GameObject& hint = WIRED(description);
    // Saved before the scale is zeroed, as start() grows the hint back to it.
    originalScale = hint.transform().localScale();
    hint.transform().setLocalScale(glm::vec3(0.0f));
}

void TiltTuto::start() {
    // Growth runs from 1.0 s to 1.5 s, which leaves 1.5 s at full size.
    world().destroy(gameObject(), kLifeSeconds);
    engine::Tweens::scaleTo(WIRED(description), originalScale, kGrowSeconds)
        .ease("easeOutQuad")
        .delay(kGrowDelay);
}

void TiltTuto::onDisable() {
    if (!WIRED(controller).call("OnGameStart")) engine::Log::line("TiltTuto.controller has no OnGameStart");
}

}  // namespace game
