#pragma once
// Runs one race: creates the bike, keeps the run's counters, times the spawning and ends the run.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/state/run_state.h"

namespace engine {
class TextMesh;
}

namespace game {

class BIKECamera;

class GamePlayController : public engine::Behaviour {
public:
    static constexpr float kStartZ = -1000.0f;
    static constexpr float kDistanceOrigin = 1104.015f;  // so that the start line reads 10 (0.1 on the label)
    static constexpr double kResultsDelay = 5.0;
    static constexpr double kCameraChangeRate = 20.0;

    std::vector<engine::Template> trafficCars;  // only the even indices 2 to 28 are spawned
    std::vector<engine::Template> roadBlocks;
    std::vector<engine::Template> coinsParent;
    std::vector<engine::Template> powerPickups;
    // The run's counters, shared with the bike, the HUD and the results screen (game/state).
    inline static int& collectedCoinsCounts = state::run.collectedCoinsCounts;
    inline static int& distanceTravelled = state::run.distanceTravelled;
    inline static int& overTakes = state::run.overTakes;
    inline static int& score = state::run.score;
    inline static bool& isGameEnded = state::run.isGameEnded;
    std::vector<engine::Template> playerBIKEs;  // one per garage bike index
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<engine::GameObject> gameEndMenu;
    engine::Ref<engine::TextMesh> ScoreText;
    engine::Ref<engine::TextMesh> distanceText;
    engine::Ref<engine::TextMesh> gameOverTxt;
    engine::Ref<engine::TextMesh> speedText;
    engine::Ref<BIKECamera> bikeScript;
    std::vector<engine::Ref<engine::GameObject>> controlbuttons;  // 0 and 1: the steering buttons
    std::vector<float> trafficPositions;                          // lane table: x of each lane
    int lastRandom = 0;

    void OnGameStart();
    void onGameEnd(const void* sender, const engine::EventArgs& args);
    void gameEndMenuActive();
    void changeCameraWithInterval();
    void generateTrafficRoadBlocks();
    void generateTrafficBIKEs();
    void generatePowerups();
    void generateCoins();

    // The label texts, exposed for the HUD and tests.
    static int distanceFor(float z);                          // nearest integer to (z + 1104.015) / 10
    static int scoreFor(double secondsSinceLoad);             // nearest integer to t x 10
    static std::string distanceLabel(int distanceTravelled);  // 10 -> "0.1", 1234 -> "12.34"

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    engine::Subscription gameEndedSub;
    // The labels' last values: a label is formatted again only when its value changes.
    float shownSpeed_ = -1.0f;
    int shownDistance_ = -1;
    std::string shownSpeedText_, shownDistanceText_;
};

}  // namespace game
