// One whole run through the real race scene and the player's own inputs: ride into a road block, watch
// the results pay out (no advert this early in the game), and press PLAY AGAIN with the pointer.
#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"
#include "game/race/game_play_controller.h"
#include "game/results/run_earnings.h"
#include "game/scenes/race_scene.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "game/templates/road_block.h"
#include "game/world/damage_manager.h"
#include "support/headless_world.h"

namespace game {
namespace {

TEST(RunLoop, CrashPaysTheResultsAndPlayAgainStartsAFreshRun) {
    resetProcessState();
    testsupport::HeadlessWorld h(7);
    h.store.setInt("TotalCoins", 500);
    registerScenes(h.world);
    h.world.loadScene(kRaceSceneName);
    h.seconds(2.0);
    ASSERT_FALSE(GamePlayController::isGameEnded);

    // A road block straight ahead in the bike's own lane.
    const glm::vec3 bike = playerBIKEControl::thisPosition;
    h.world.instantiate(roadBlockTemplate(), {bike.x, 0.0f, bike.z + 40.0f});
    ASSERT_TRUE(h.until([] { return GamePlayController::isGameEnded; }, 600)) << "the bike never reached it";
    const RunCounters run{GamePlayController::collectedCoinsCounts, GamePlayController::distanceTravelled,
                          GamePlayController::overTakes, DamageManager::destroyCars};
    const int score = GamePlayController::score;

    // The results open 5 s later; the opening pays the run.
    h.seconds(5.2);
    auto* race = h.world.findObjectOfType<GamePlayController>(true);
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->gameEndMenu && race->gameEndMenu->activeInHierarchy());
    h.seconds(4.0);
    EXPECT_EQ(h.store.getInt("TotalCoins"), 500 + earningsOf(run).total);
    EXPECT_EQ(h.store.getInt("BestScore"), score);

    auto* ads = h.world.findService<engine::AdNetwork>();
    ASSERT_NE(ads, nullptr);
    // A game this young shows no advert (the network's cap): the results count up at once and take the
    // player's click.
    EXPECT_FALSE(ads->capturesPointer()) << "no interstitial in the game's first minutes";

    // The player clicks PLAY AGAIN where the HUD camera shows it.
    engine::GameObject* button = nullptr;
    race->gameEndMenu->visit(false, [&](engine::GameObject& g) {
        if (g.name() == "PlayAgain") button = &g;
        return button == nullptr;
    });
    ASSERT_NE(button, nullptr);
    engine::Camera& hud = *UIControl::Static->UICamera;
    const glm::vec3 at =
        hud.worldToScreenPoint(button->transform().position(), engine::Screen::of(h.world).size());
    h.input.feedPointerButton(true, {at.x, at.y});
    h.frames(1);
    h.input.feedPointerButton(false, {at.x, at.y});
    h.frames(3);

    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_EQ(h.world.time().timeScale, 1.0);
    EXPECT_LT(playerBIKEControl::thisPosition.z, -990.0f) << "a new bike on the start line";
    EXPECT_LE(GamePlayController::score, 1);
    h.seconds(1.0);
    EXPECT_GT(playerBIKEControl::CurrentBikeSpeed, 0.0f) << "and it rides";
}

}  // namespace
}  // namespace game
