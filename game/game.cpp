#include "game/game.h"

#include <memory>
#include <string>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/menus/level_selection.h"
#include "game/progress/total_coins.h"
#include "game/race/demo_autopilot.h"
#include "game/race/game_play_controller.h"
#include "game/race/traffic_census.h"
#include "game/scenes/scene_list.h"
#include "game/world/damage_manager.h"

namespace game {

void registerGame(engine::World& world, const engine::AppOptions& options) {
    registerScenes(world);
    devMode = options.dev;  // the wallet's G and D keys exist only for developers
    if (options.traffic == "one-way") levelSelection::trafficMode = 0;
    if (options.traffic == "two-way") levelSelection::trafficMode = 1;
}

engine::AppOptions withDefaultScene(engine::AppOptions options) {
    if (options.scene.empty() && (options.headless || options.screenshotMode()))
        options.scene = std::string(kRaceSceneName);
    return options;
}

engine::GameHooks gameHooks() {
    // Headless and screenshot runs are ridden by the demo autopilot and counted for the closing report;
    // a window is ridden by the player.
    struct Demo {
        std::unique_ptr<DemoAutopilot> pilot;
        TrafficCensus census;
    };
    auto demo = std::make_shared<Demo>();
    engine::GameHooks hooks;
    hooks.setup = [demo](engine::World& world, const engine::AppOptions& options) {
        registerGame(world, options);
        if (options.headless || options.screenshotMode())
            demo->pilot = std::make_unique<DemoAutopilot>(options.seed.value_or(1));
    };
    hooks.beforeFrame = [demo](engine::World& world, long long) {
        if (!demo->pilot) return;
        demo->pilot->drive(world);
        demo->census.observe(world);
    };
    hooks.onExit = [demo](engine::World&) {
        if (!demo->pilot) return;
        engine::Log::line(demo->pilot->report());
        engine::Log::line("coins " + std::to_string(GamePlayController::collectedCoinsCounts) +
                          ", overtakes " + std::to_string(GamePlayController::overTakes) +
                          ", vehicles destroyed " + std::to_string(DamageManager::destroyCars) +
                          (GamePlayController::isGameEnded ? ", crashed" : ", still riding"));
        engine::Log::line(demo->census.report());
    };
    return hooks;
}

}  // namespace game
