#pragma once
// The directional light of a scene: it shines along its object's forward (+z) axis. With several
// lights only the first active one counts; without any, lit surfaces get ambient light only.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 direction() const;  // world space, unit length

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class RenderRegistry;
    int registrySlot_ = -1;
};

}  // namespace engine
