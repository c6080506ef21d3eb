#pragma once
// Scrolls two texture offsets of one of its renderer's materials (materialIndex): after all per-frame
// work both offsets advance by their rates x frame time, even while the renderer is off, and are
// written only while it is on, the first then the second (with the same name, the second shows).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class uvscro : public engine::Behaviour {
public:
    int materialIndex = 0;
    glm::vec2 uvAnimationRate{1.0f, 0.0f};
    glm::vec2 uvAnimationRate2{1.0f, 0.0f};
    std::string textureName = "_MainTex";
    std::string textureName2 = "_MainTex";

    void lateUpdate() override;

    glm::vec2 offset() const { return uvOffset; }
    glm::vec2 offset2() const { return uvOffset2; }

private:
    glm::vec2 uvOffset{0.0f};
    glm::vec2 uvOffset2{0.0f};
    engine::Ref<engine::MeshRenderer> renderer_;  // looked up once: this runs every frame
    bool reported_ = false;
};

}  // namespace game
