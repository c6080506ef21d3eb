#pragma once
// Scenes by name and build index. A scene is a builder function that creates its objects.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void(World&)> build;
};

class SceneRegistry {
public:
    void add(std::string name, int buildIndex, std::function<void(World&)> build);
    // Names that differ only in letter case reach the same scene.
    const SceneInfo* find(std::string_view name) const;
    const SceneInfo* findByIndex(int buildIndex) const;
    const std::vector<SceneInfo>& all() const { return scenes_; }

private:
    std::vector<SceneInfo> scenes_;
};

}  // namespace engine
