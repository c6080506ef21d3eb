#pragma once
// A loading indicator: when its object starts it loads the race scene in the background and steps its
// mesh through seven materials, 0.2 s each; the seventh stays.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class Material;
class SceneLoad;
}  // namespace engine

namespace game {

class LoadingSpin : public engine::Behaviour {
public:
    static constexpr int kFrames = 7;
    static constexpr double kFrameSeconds = 0.2;

    std::vector<std::shared_ptr<engine::Material>> _loadingMaterials;  // at least seven
    glm::vec3 rotationDirection{0.0f};                                 // held
    std::shared_ptr<engine::Material> _LoadingMaterial;                // held

    LoadingSpin();
    void awake() override;

    void start() override;

private:
    engine::Routine LoadLevel();
    engine::Routine LoadingInterval();

    std::shared_ptr<engine::SceneLoad> aso;
};

}  // namespace game
