/*
 * Keeps scenes in the order added and searches them linearly, so the first of two duplicates wins.
 * Returned pointers lead into the vector, so a later add can invalidate them.
 */
#include "engine/core/scene_registry.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative char values, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void SceneRegistry::add(std::string name, int buildIndex, std::function<void(World&)> build) {
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneInfo* SceneRegistry::find(std::string_view name) const {
    // The exact pass runs first so that "Menu" and "menu" can be separate scenes.
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    for (const auto& s : scenes_)
        if (equalsIgnoreCase(s.name, name)) return &s;
    return nullptr;
}

const SceneInfo* SceneRegistry::findByIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

}  // namespace engine
