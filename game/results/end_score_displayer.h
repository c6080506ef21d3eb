#pragma once
// The end-of-run results screen's behaviour, on the screen's root. Every time the screen becomes active
// it turns the run's counters into labels and coins: coins collected, distance, overtakes, vehicles
// destroyed and score with the coins earned for each; it credits the total to "TotalCoins" (directly in
// the store, not through the wallet object) and keeps "BestScore". It also holds the count-up and the
// buttons' entrance, which the screen's animation (ResultsScreenAnimation) runs.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "game/state/run_state.h"

namespace game {

class EndScoreDisplayer : public engine::Behaviour {
public:
    // Labels, set by the scene.
    engine::Ref<engine::TextMesh> coinsText;
    engine::Ref<engine::TextMesh> distancetext;
    engine::Ref<engine::TextMesh> bestScoreText;
    engine::Ref<engine::TextMesh> overTakesText;
    engine::Ref<engine::TextMesh> totalcash;
    engine::Ref<engine::TextMesh> overTakeCashText;
    engine::Ref<engine::TextMesh> distanceCashText;
    engine::Ref<engine::TextMesh> coinCashText;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::TextMesh> destroyedCarsCashTxt;
    engine::Ref<engine::TextMesh> destroyedCarsNumTxt;

    int totalCash = 0;  // coins earned by the run, computed when the screen opens

    engine::Ref<engine::GameObject> playAgainButton;
    engine::Ref<engine::GameObject> mainMenuButton;
    engine::Ref<engine::GameObject> NewSticker;  // the "NEW" best-score badge, inactive until a record
    // Resting local positions of the buttons: [0] play again, [1] main menu (recorded at every opening).
    std::vector<glm::vec3> originalPositions = std::vector<glm::vec3>(2, glm::vec3(0.0f));

    // Raised (no sender, no arguments) when the buttons make their entrance, if anyone listens.
    inline static engine::Event<>& showFullScreenAd = state::events.showFullScreenAd;

    void awake() override;
    void onEnable() override;  // the opening

    void BestDistance();
    void startDistanceCount();
    void totalOverTakes();
    void changeDistanceText(float newValue);
    void changeOverTakeText(float newValue);
    void showButtons();
};

}  // namespace game
