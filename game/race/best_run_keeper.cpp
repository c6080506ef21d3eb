#include "game/race/best_run_keeper.h"

#include "engine/core/world.h"
#include "engine/input/input_record.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"

namespace game {

void BestRunKeeper::onEnable() {
    gameEndedSub_ =
        state::events.gameEnded.subscribe([this](const void*, const engine::EventArgs&) { onCrash(); });
}

void BestRunKeeper::onDisable() {
    gameEndedSub_.reset();
}

void BestRunKeeper::update() {
    if (state::run.isGameEnded) return;
    // One point for every step of race time that has passed (pauses add none).
    const double t = time().timeSinceLevelLoad;
    while (static_cast<double>(points_.size()) * bestrun::kSampleSeconds <= t)
        points_.push_back(state::run.thisPosition);
}

void BestRunKeeper::onCrash() {
    const auto* recorder = world().findService<engine::InputRecorder>();
    // Most crashes beat nothing: those copy and write nothing on the crash frame.
    if (!recorder || !bestrun::mightKeep(state::run.score)) return;
    engine::InputRecord run = recorder->record();
    bestrun::Path path;
    path.points.assign(points_.begin(), points_.end());
    bestrun::setPath(run, path);
    kept_ = bestrun::offer(run, state::run.score);
}

}  // namespace game
