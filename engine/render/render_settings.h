#pragma once
// Scene-wide lighting: ambient light and linear fog (distance from the camera). Scene builders set
// these; headless runs keep them without drawing.
#include <glm/glm.hpp>

#include "engine/core/service.h"

namespace engine {

class World;

class RenderSettings : public Service {
public:
    glm::vec3 ambientLight{0.45f, 0.47f, 0.52f};
    bool fog = false;
    glm::vec3 fogColor{0.7f, 0.78f, 0.86f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // The world's settings, added on first use when the app did not install them.
    static RenderSettings& of(World& world);
};

}  // namespace engine
