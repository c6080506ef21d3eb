#pragma once
// The names and build indices of the game's scenes: every scene name the game loads comes from here,
// and game/scenes/scene_list.cpp registers each with its builder.
//
// Build indices are a build setting: index 2 stays unused, so that no scene opens with an
// interstitial. The app starts in the splash (index 0); a headless run without a scene rides the race.
#include <string_view>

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

}  // namespace game
