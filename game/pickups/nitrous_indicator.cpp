#include "game/pickups/nitrous_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "game/hud/ui_control.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace game {

NitrousIndicator::NitrousIndicator() {
    registerCall("timerDone", [this] { timerDone(); });
}

std::string NitrousIndicator::chargeText(float charge) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    std::string text = std::to_string(static_cast<long long>(std::nearbyint(charge)));
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

void NitrousIndicator::awake() {
    engine::checkWired(*this, {WIRED_FIELD(countDown), WIRED_FIELD(scaler)});
}

void NitrousIndicator::onEnable() {
    const auto* store = world().findService<engine::KeyValueStore>();
    state::fillNitrousForStart(store ? stored::nitrousCount(*store) : 0, kStartBonus);
    Static = this;
    UpdateNitrousDisplay();
}

void NitrousIndicator::lateUpdate() {
    // The held race button also switches the boost on, but then the bike rides at the race button's
    // double speed: spending the charge there would drain nitrous the player never felt.
    const UIControl* hud = UIControl::Static.get();
    const bool racing = hud && hud->isRacePressed();
    // Only the nitrous button starts a burst; the race button's boost ends with it.
    const bool held = hud && hud->isNitrousHeld();
    const bool started = held && isNitrousOn && !wasHeld_;
    wasHeld_ = held;
    if (racing || state::run.isGameEnded)
        state::endBoostBurst();
    else if (started)
        state::startBoostBurst(minimumBurst);
    const bool bursting = state::run.nitrousBurstLeft > 0.0f;
    state::endBoostBurst(time().deltaTime);
    if (!isNitrousOn && !bursting) return;
    state::rideBoosting();
    state::burnNitrous(racing ? 0.0f : nitrousDecrementSpeed * time().deltaTime);
    UpdateNitrousDisplay();
    if (!isNitrousOn) state::rideNormally();  // let go: the plain speed once the shortest burn is over
}

void NitrousIndicator::UpdateNitrousDisplay() {
    if (NitrousCount <= kEmpty) {
        isNitrousOn = false;
        state::endBoostBurst();
        state::rideNormally();
    }
    WIRED(countDown).text = chargeText(NitrousCount);
}

void NitrousIndicator::timerDone() {
    engine::Tweens::rotateTo(WIRED(scaler), glm::vec3(0.0f, 0.0f, 180.0f), 0.3);
    engine::Tweens::moveTo(gameObject(), glm::vec3(-20.0f, 0.0f, 0.0f), 1.0).ease(engine::Ease::InOutBack);
}

}  // namespace game
