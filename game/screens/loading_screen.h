#pragma once
// The classic garage's way into the race: "BgMain", a backdrop with the "LOADING" line that hides the
// screens behind it, and "LoadingLevel", a ring of seven dots whose bright dot walks round (LoadingSpin,
// which loads the race scene when its object first starts). Both built inactive; the garage's "play"
// activates them.
//
// LoadingSpin loads once, when its object first starts: activating the object again starts no second
// load, and the race reads levelSelection::trafficMode as the player last chose it.
#include <glm/glm.hpp>

#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadingSpin;

struct LoadingScreen {
    engine::GameObject* BgMain = nullptr;
    engine::GameObject* loadingLevelObj = nullptr;  // "LoadingLevel"
    LoadingSpin* spin = nullptr;
};

// `at`: in front of everything else the parent's camera sees.
LoadingScreen buildLoadingScreen(ui::Node parent, const glm::vec3& at);

}  // namespace game
