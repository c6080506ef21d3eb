// The whole way in and back out through real input: splash, main menu, Play, garage, start, one-way
// traffic, loading, race, crash, results, main menu, garage showing the new balance. Every step is a
// pointer press where the screen's camera shows the button.
#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/menus/level_selection.h"
#include "game/player/player_bike_control.h"
#include "game/progress/total_coins.h"
#include "game/race/game_play_controller.h"
#include "game/results/run_earnings.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"
#include "game/templates/road_block.h"
#include "game/world/damage_manager.h"

namespace game {
namespace {

using testsupport::active;
using testsupport::MenuRig;

// Both lookups are dereferenced without a check, so this may be called only in a scene that has
// CoinsText with a text mesh on it. The callers open the garage and run one frame first.
std::string shownBalance(const MenuRig& rig) {
    return rig.object("CoinsText")->getComponent<engine::TextMesh>()->text;
}

// Calls the hook directly with three sets of options, so no application is started. The last part
// ties the window's case to the scene list: index 0 has to stay the splash, or a person would
// start somewhere else.
TEST(WayIn, APersonStartsOnTheSplashHeadlessAndScreenshotRunsRideTheRace) {
    const engine::GameHooks hooks = gameHooks();
    ASSERT_TRUE(hooks.defaultScene);
    engine::AppOptions window, headless, screenshot;
    headless.headless = true;
    screenshot.screenshot = "shot.png";
    EXPECT_EQ(hooks.defaultScene(window), "") << "the build's first scene";
    EXPECT_EQ(hooks.defaultScene(headless), kRaceSceneName);
    EXPECT_EQ(hooks.defaultScene(screenshot), kRaceSceneName);
    MenuRig rig;
    const engine::SceneInfo* first = rig.h.world.scenes().findByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, kSplashSceneName);
}

// The balance is followed through three places: the store, the garage's text and the TotalCoins
// instance. Each wait has a limit in frames, so a step that hangs fails its own assertion instead
// of blocking the run.
TEST(WayIn, SplashToRaceAndBackToTheGarageWithTheNewBalance) {
    MenuRig rig(7);
    rig.h.store.setInt("TotalCoins", 500);
    rig.load(kSplashSceneName);
    // At 60 frames a second 200 frames are about 3.3 seconds, which leaves slack over the splash's
    // two.
    ASSERT_TRUE(rig.h.until([&] { return rig.sceneName() == kMainMenuSceneName; }, 200));
    rig.h.frames(1);

    rig.click("Play");
    ASSERT_TRUE(active(rig, "CarSelectionPanel"));
    rig.h.frames(1);
    EXPECT_EQ(shownBalance(rig), "500");

    rig.click("StartBtn");
    ASSERT_TRUE(active(rig, "TrafficModeSelection"));
    rig.click("OneWay");
    EXPECT_EQ(levelSelection::trafficMode, 0);
    EXPECT_TRUE(active(rig, "LoadingBar"));
    ASSERT_TRUE(rig.h.until([&] { return rig.sceneName() == kRaceSceneName; }, 120));

    rig.h.seconds(2.0);
    // A copy, taken once the ride has settled: the block goes on the same x and 40 units further
    // along z, so the bike meets it by riding straight on.
    const glm::vec3 bike = playerBIKEControl::thisPosition;
    rig.h.world.instantiate(roadBlockTemplate(), {bike.x, 0.0f, bike.z + 40.0f});
    ASSERT_TRUE(rig.h.until([] { return GamePlayController::isGameEnded; }, 600))
        << "the bike never reached it";
    // Copied at the crash, before the return to the menu loads another scene over these static
    // counters.
    const RunCounters run{GamePlayController::collectedCoinsCounts, GamePlayController::distanceTravelled,
                          GamePlayController::overTakes, DamageManager::destroyCars};
    rig.h.seconds(9.2);  // the results open after 5 s and count the run up
    // The expected sum comes from the game's own formula: a run worth 120 would leave 500 + 120 =
    // 620.
    const int balance = 500 + earningsOf(run).total;
    EXPECT_EQ(rig.h.store.getInt("TotalCoins"), balance);

    // Close the interstitial over the results, then MAIN MENU on the HUD's camera.
    auto* ads = rig.h.world.findService<engine::AdNetwork>();
    ASSERT_NE(ads, nullptr);
    rig.tap(engine::Key::Escape);
    rig.h.frames(1);
    // While the ad holds the pointer, the click on the button below would not reach it.
    ASSERT_FALSE(ads->capturesPointer());
    // The button is drawn by the HUD's camera, so its place on the screen has to be worked out
    // with that one.
    rig.click("mainmenu", &*UIControl::Static->UICamera);
    ASSERT_TRUE(rig.h.until([&] { return rig.sceneName() == kMainMenuSceneName; }, 10));
    rig.h.frames(1);
    EXPECT_TRUE(active(rig, "MainMenuPanel"));

    rig.click("Play");
    ASSERT_TRUE(active(rig, "CarSelectionPanel"));
    rig.h.frames(1);
    EXPECT_EQ(shownBalance(rig), std::to_string(balance));
    ASSERT_NE(TotalCoins::staticInstance.get(), nullptr);
    EXPECT_EQ(TotalCoins::staticInstance->getCoinCount(), balance);
}

}  // namespace
}  // namespace game
