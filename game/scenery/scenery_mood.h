#pragma once
// The light of a scenery variant: when its sky comes up it tints the scene's fog to the sky's horizon,
// sets the ambient light, the sun's colour and strength and the main camera's clear colour, so that a
// night ride is dark and a desert ride warm. The fog distances stay the scene's.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace game {

class SceneryMood : public engine::Behaviour {
public:
    glm::vec3 fogColor{0.78f, 0.84f, 0.88f};
    glm::vec3 ambientLight{0.5f, 0.52f, 0.58f};
    glm::vec3 sunColor{1.0f, 0.95f, 0.86f};
    float sunIntensity = 1.0f;

    void onEnable() override;
};

}  // namespace game
