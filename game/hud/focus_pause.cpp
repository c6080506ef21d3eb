/*
 * Passes a loss of focus on to the HUD's pause once a chain of early returns has ruled out the
 * states to leave alone.
 */
#include "game/hud/focus_pause.h"

#include "engine/ads/ad_network.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/hud/ui_control.h"
#include "game/state/run_state.h"

namespace game {

void FocusPause::awake() {
    engine::checkWired(*this, {WIRED_FIELD(hud)});
}

void FocusPause::update() {
    if (!world().service<engine::Input>().focusLost()) return;
    if (state::run.isGameEnded) return;
    const auto* ads = world().findService<engine::AdNetwork>();
    if (ads && ads->capturesPointer()) return;
    UIControl& ui = WIRED(hud);
    // A time scale of 0 also counts as stopped, even without the pause menu.
    if (ui.isPaused() || world().time().timeScale == 0.0) return;
    ui.pauseForFocusLoss();
}

}  // namespace game
