#pragma once
// The game's scenes, in one table: name, build index and builder. registerScenes() adds every entry to
// the world. Adding a scene is a name in game/state/scene_names.h and one line in scene_list.cpp.
#include <functional>
#include <span>
#include <string_view>

#include "game/state/scene_names.h"

namespace engine {
class World;
}

namespace game {

struct SceneEntry {
    std::string_view name;
    int buildIndex;
    void (*build)(engine::World&);
};

// Every scene that exists, the first one loaded first.
std::span<const SceneEntry> sceneList();

void registerScenes(engine::World& world);

}  // namespace game
