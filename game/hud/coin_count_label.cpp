/*
 * Compares the run's coin count with the last one written and rewrites the text on a difference,
 * whether it rose or fell.
 */
#include "game/hud/coin_count_label.h"

#include <string>

#include "engine/core/wiring.h"
#include "engine/render/text_mesh.h"
#include "game/state/run_state.h"

namespace game {

void CoinCountLabel::awake() {
    engine::checkWired(*this, {WIRED_FIELD(label)});
}

void CoinCountLabel::update() {
    if (state::run.collectedCoinsCounts == shown_) return;
    shown_ = state::run.collectedCoinsCounts;
    WIRED(label).text = std::to_string(shown_);
}

}  // namespace game
