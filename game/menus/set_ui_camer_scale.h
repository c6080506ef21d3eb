#pragma once
// Fits an orthographic UI camera to the screen's shape when it starts: aspect ratios of 1.7, 1.5 and
// 1.33 (to two decimals) get sizes 9.5, 10.55 and 12 for a camera the scene made 9 units tall at half
// height (each keeps that view's width, about 32 units), in proportion for a camera of another size;
// every other ratio keeps the scene's size.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class setUICamerScale : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    void awake() override;

    void start() override;

    // The size for an aspect ratio, or none to keep the scene's, for a camera of kDesignSize.
    static std::optional<float> sizeFor(float aspect);
    static constexpr float kDesignSize = 9.0f;
};

}  // namespace game
