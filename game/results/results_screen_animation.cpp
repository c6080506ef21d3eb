/*
 * Runs each opening of the results screen as a short wait followed by a count. onEnable hides the
 * buttons and sets waiting_, lateUpdate holds while an ad captures the pointer, and startCount
 * clears the flag, schedules the entrance and starts the displayer's count.
 */
#include "game/results/results_screen_animation.h"

#include "engine/ads/ad_network.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"

namespace game {

void ResultsScreenAnimation::awake() {
    engine::checkWired(*this, {WIRED_FIELD(displayer)});
    registerCall("showButtons", [this] { WIRED(displayer).showButtons(); });
}

void ResultsScreenAnimation::onEnable() {
    EndScoreDisplayer& d = WIRED(displayer);
    d.playAgainButton->transform().setLocalPosition(
        engine::requireAt(d.originalPositions, 0, "originalPositions") + hiddenOffset);
    d.mainMenuButton->transform().setLocalPosition(
        engine::requireAt(d.originalPositions, 1, "originalPositions") + hiddenOffset);
    // The count starts in lateUpdate: an interstitial opened in this frame's step is on screen by then.
    waiting_ = true;
}

void ResultsScreenAnimation::lateUpdate() {
    if (!waiting_) return;
    const auto* ads = world().findService<engine::AdNetwork>();
    if (ads && ads->capturesPointer()) return;
    startCount();
}

void ResultsScreenAnimation::startCount() {
    waiting_ = false;
    invoke("showButtons", buttonsDelay);
    WIRED(displayer).startDistanceCount();
}

// A screen closed mid-count must not leave the entrance pending, or it could fire during the next
// opening's count.
void ResultsScreenAnimation::onDisable() {
    waiting_ = false;
    cancelInvoke("showButtons");
}

}  // namespace game
