#include "game/hud/coin_count_label.h"

#include <string>

#include "engine/render/text_mesh.h"
#include "game/race/game_play_controller.h"

namespace game {

void CoinCountLabel::update() {
    engine::require(label, "CoinCountLabel.label").text =
        std::to_string(GamePlayController::collectedCoinsCounts);
}

}  // namespace game
