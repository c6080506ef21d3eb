#include "game/results/results_screen_animation.h"

#include "engine/core/failure.h"
#include "engine/core/game_object.h"

namespace game {

void ResultsScreenAnimation::awake() {
    registerCall("showButtons", [this] { displayer->showButtons(); });
}

void ResultsScreenAnimation::onEnable() {
    EndScoreDisplayer& d = *displayer;
    d.playAgainButton->transform().setLocalPosition(
        engine::requireAt(d.originalPositions, 0, "originalPositions") + hiddenOffset);
    d.mainMenuButton->transform().setLocalPosition(
        engine::requireAt(d.originalPositions, 1, "originalPositions") + hiddenOffset);
    invoke("showButtons", buttonsDelay);
    d.startDistanceCount();
}

void ResultsScreenAnimation::onDisable() {
    cancelInvoke("showButtons");
}

}  // namespace game
