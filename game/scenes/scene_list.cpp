/*
 * Holds the table that ties each scene's name and build index to its build function, and registers
 * its entries with the world.
 */
#include "game/scenes/scene_list.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/race_scene.h"
#include "game/scenes/splash_scene.h"

namespace game {

namespace {

const std::array kScenes{
    SceneEntry{kSplashSceneName, kSplashIndex, buildSplashScene},
    SceneEntry{kMainMenuSceneName, kMainMenuIndex, buildMainMenuScene},
    SceneEntry{kRaceSceneName, kRaceIndex, buildRaceScene},
};

}  // namespace

// The span points into the constant table above, which lasts for the whole program, so callers may
// keep it.
std::span<const SceneEntry> sceneList() {
    return kScenes;
}

void registerScenes(engine::World& world) {
    for (const SceneEntry& scene : kScenes)
        world.scenes().add(std::string(scene.name), scene.buildIndex, scene.build);
}

}  // namespace game
