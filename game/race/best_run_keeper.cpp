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
    // Within what a record may hold beside its frames (about 19 hours of race).
    while (static_cast<double>(points_.size()) * bestrun::kSampleSeconds <= t &&
           points_.size() < bestrun::kMaxPathPoints)
        points_.push_back(state::run.thisPosition);
}

void BestRunKeeper::onCrash() {
    auto* recorder = world().findService<engine::InputRecorder>();
    if (!recorder) return;
    // Most crashes beat nothing: those copy and write nothing on the crash frame. The race's record is
    // needed no more either way (unless the run is recorded to a file).
    if (bestrun::mightKeep(state::run.score)) {
        engine::InputRecord run = recorder->snapshot();
        bestrun::Path path;
        path.points.assign(points_.begin(), points_.end());
        bestrun::setPath(run, path);
        kept_ = bestrun::offer(run, state::run.score);
    }
    recorder->release();
    points_.clear();
    points_.shrink_to_fit();
}

}  // namespace game
