#include "game/game.h"

#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/menus/level_selection.h"
#include "game/progress/total_coins.h"
#include "game/race/demo_autopilot.h"
#include "game/scenes/race_scene.h"

namespace game {

void registerGame(engine::World& world, const engine::AppOptions& options) {
    // Until the splash and the menus exist the race is the only scene, so the app starts in it.
    world.scenes().add(kRaceSceneName, kRaceIndex, buildRaceScene);
    devMode = options.dev;  // the wallet's G and D keys exist only for developers
    if (options.traffic == "one-way") levelSelection::trafficMode = 0;
    if (options.traffic == "two-way") levelSelection::trafficMode = 1;
}

engine::GameHooks gameHooks() {
    // Headless and screenshot runs are ridden by the demo autopilot; a window is ridden by the player.
    auto pilot = std::make_shared<std::unique_ptr<DemoAutopilot>>();
    engine::GameHooks hooks;
    hooks.setup = [pilot](engine::World& world, const engine::AppOptions& options) {
        registerGame(world, options);
        if (options.headless || options.screenshotMode())
            *pilot = std::make_unique<DemoAutopilot>(options.seed.value_or(1));
    };
    hooks.beforeFrame = [pilot](engine::World& world, long long) {
        if (*pilot) (*pilot)->drive(world);
    };
    hooks.onExit = [pilot](engine::World&) {
        if (*pilot) engine::Log::line((*pilot)->report());
    };
    return hooks;
}

}  // namespace game
