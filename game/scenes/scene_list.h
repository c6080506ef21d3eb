#pragma once
// The game's scenes, in one table: name, build index and builder. registerScenes() adds every entry to
// the world, and every scene name the game loads comes from here. Adding a scene is one line in
// scene_list.cpp.
//
// Build indices are a build setting: index 2 stays unused, so that no scene opens with an
// interstitial. The app starts in the splash (index 0); a headless run without a scene rides the race.
#include <functional>
#include <span>
#include <string_view>

namespace engine {
class World;
}

namespace game {

inline constexpr std::string_view kSplashSceneName = "Splash";
inline constexpr std::string_view kMainMenuSceneName = "MainMenu";
inline constexpr std::string_view kRaceSceneName = "highWayGameplay";
// The HUD's own spelling of the main menu's name: scene names that differ only in letter case reach
// the same scene.
inline constexpr std::string_view kHudMainMenuLoad = "mainMenu";

inline constexpr int kSplashIndex = 0;
inline constexpr int kMainMenuIndex = 1;
inline constexpr int kRaceIndex = 3;

struct SceneEntry {
    std::string_view name;
    int buildIndex;
    void (*build)(engine::World&);
};

// Every scene that exists, the first one loaded first.
std::span<const SceneEntry> sceneList();

void registerScenes(engine::World& world);

}  // namespace game
