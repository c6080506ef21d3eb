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
    while (static_cast<double>(points_.size()) * step_ <= t) {
        // A long race keeps its whole path in the same few points: every other one goes and the step
        // doubles (half an hour at 0.1 s fills them; ten hours ride on a 3.2 s step).
        if (points_.size() >= bestrun::kMaxPathPoints) {
            std::deque<glm::vec3> half;
            for (size_t i = 0; i < points_.size(); i += 2) half.push_back(points_[i]);
            points_.swap(half);
            step_ *= 2.0f;
            continue;
        }
        points_.push_back(state::run.thisPosition);
    }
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
        path.step = step_;
        bestrun::setPath(run, path);
        kept_ = bestrun::offer(run, state::run.score);
    }
    recorder->release();
    points_.clear();
    points_.shrink_to_fit();
}

}  // namespace game
