#pragma once
// Pointer input for Buttons and Sliders (World step 7, services update): reads the primary pointer of
// the Input service, hit-tests as described in button.h, runs the callbacks inside the engine's guard
// and keeps the buttons' looks in step with their state. Without an Input service it only updates looks.
// On touch screens every finger works a button of its own (steer with one thumb, hold race with the
// other); sliders follow the primary pointer. While an overlay captures the pointer, nothing is pressed.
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
    void pressButton(World& world, Button& b);
    void releaseButton(World& world, Button& b, glm::vec2 pixel, bool mayClick);
    void updateTouches(World& world, const class Input& input);
    void releasePointer(World& world, glm::vec2 pixel);
    struct FingerPress {
        long long fingerId;
        Ref<Button> button;
    };
    std::vector<Camera*> cameras_;
    std::vector<FingerPress> fingers_;
    Ref<Button> pressed_;
    Ref<Slider> dragged_;
    Ref<Camera> dragCamera_;
    bool touchMode_ = false;  // touches seen: buttons follow fingers, the mouse copy is ignored
};

}  // namespace engine
