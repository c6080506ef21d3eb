#pragma once
// A pressable 3D button. Hit test (no collider needed): the UiSystem casts the pointer ray from every
// camera that sees the button's layer and whose viewport holds the pointer, cameras of higher depth
// first, against the button's box in its own local space (hitBounds, or else the bounds of the
// MeshRenderer or TextMesh on its object, so rotated and scaled buttons hit where they are drawn). The
// nearest hit of the topmost camera wins, and one press belongs to one button.
//
// A press on an interactable button runs onPress; releasing it runs onRelease, then onClick when the
// pointer is still over it. Colours (and textures, when set) of the object's MeshRenderer follow the
// state: normal, pressed, disabled (not interactable); the UiSystem applies them each frame.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/ray.h"
#include "engine/render/texture.h"

namespace engine {

class Button : public Behaviour {
public:
    bool interactable = true;
    bool transition = true;  // drive the renderer's colour / texture from the state
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    std::shared_ptr<Texture> normalTexture, pressedTexture, disabledTexture;  // null: leave as is
    std::optional<Bounds> hitBounds;                                          // local space

    std::function<void()> onClick;
    std::function<void()> onPress;
    std::function<void()> onRelease;

    bool isPressed() const { return pressed_; }
    // Local-space box used for hit tests (empty when there is nothing to hit).
    Bounds localHitBounds() const;
    // Distance along a world ray to the button's box, if hit.
    std::optional<float> raycast(const Ray& worldRay) const;

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class UiSystem;
    friend class RenderRegistry;
    void applyLook();  // the UiSystem calls it each frame; writes only when the state changed
    bool pressed_ = false;
    bool hasBase_ = false;
    glm::vec4 baseColor_{1.0f};  // the surface's own colour, which the state colours multiply
    int appliedState_ = -1;      // 0 normal, 1 pressed, 2 disabled
    int registrySlot_ = -1;
};

}  // namespace engine
