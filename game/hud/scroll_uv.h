#pragma once
// Scrolls one texture of a material: after all per-frame work, the offset named textureName moves by
// uvAnimationRate x frame time. The offset is never wrapped (textures repeat), so it grows for as long
// as the object lives. mat defaults to this object's own renderer's material (its own copy).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Material;
}

namespace game {

class scrollUv : public engine::Behaviour {
public:
    glm::vec2 uvAnimationRate{1.0f, 0.0f};
    std::string textureName = "_MainTex";
    std::shared_ptr<engine::Material> mat;

    void start() override;
    void lateUpdate() override;

    glm::vec2 offset() const { return uvOffset; }

private:
    glm::vec2 uvOffset{0.0f};
};

}  // namespace game
