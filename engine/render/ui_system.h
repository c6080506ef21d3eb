#pragma once
// Pointer input for Buttons and Sliders (World step 7, services update): reads the primary pointer of
// the Input service, hit-tests as described in button.h, runs the callbacks inside the engine's guard
// and keeps the buttons' looks in step with their state. Without an Input service it only updates looks.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/ray.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class Button;
class Camera;
class Slider;

class UiSystem : public Service {
public:
    void update(World& world) override;
    void sceneUnloading(World&) override;

    // The nearest interactable button or slider under a screen point (pixels, origin bottom-left),
    // cameras of higher depth first. Null when nothing is hit.
    Button* buttonAt(World& world, glm::vec2 pixel);
    Slider* sliderAt(World& world, glm::vec2 pixel);

private:
    struct Hit {
        Ray ray;
        int camera = -1;  // index into cameras_ (higher = drawn later = on top)
        float distance = 0.0f;
    };
    template <class T>
    T* pick(World& world, glm::vec2 pixel, const std::vector<T*>& items, Hit* hit);
    std::vector<Camera*> cameras_;
    Ref<Button> pressed_;
    Ref<Slider> dragged_;
    Ref<Camera> dragCamera_;
};

}  // namespace engine
