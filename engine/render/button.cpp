/*
 * Works out where a button can be hit, keeps it registered while it is enabled, and paints its
 * state onto the object's renderer. The raycast asks localHitBounds for the box on each call, so a
 * newly set hitBounds counts at once. Separately, applyLook turns interactable and pressed_ into a
 * state and writes colours only when that differs from appliedState_.
 */
#include "engine/render/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/local_hit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/text_mesh.h"

namespace engine {

Bounds Button::localHitBounds() const {
    if (hitBounds) return *hitBounds;
    if (auto* r = gameObject().getComponent<MeshRenderer>()) return r->localBounds();
    if (auto* t = gameObject().getComponent<TextMesh>()) return t->localBounds();
    return {};
}

std::optional<float> Button::raycast(const Ray& worldRay) const {
    return raycastLocalBox(transform(), localHitBounds(), worldRay);
}

void Button::internalEnable() {
    RenderRegistry::of(world()).add(*this);
    Behaviour::internalEnable();
}

void Button::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
    // Without this, a button disabled in mid-press would still count as pressed when it is enabled
    // again.
    pressed_ = false;
    Behaviour::internalDisable();
}

void Button::applyLook() {
    // Disabled wins over pressed, so a button that stops being interactable while held shows the
    // disabled look.
    const int state = !interactable ? 2 : (pressed_ ? 1 : 0);
    if (!transition || state == appliedState_) return;
    const bool first = appliedState_ < 0;
    appliedState_ = state;
    const glm::vec4& tintColor = state == 2 ? disabledColor : (state == 1 ? pressedColor : normalColor);
    const std::shared_ptr<Texture>& tex =
        state == 2 ? disabledTexture : (state == 1 ? pressedTexture : normalTexture);
    // The untouched normal look needs no material of its own.
    if (first && state == 0 && tintColor == glm::vec4(1.0f) && !tex) return;
    if (auto* r = gameObject().getComponent<MeshRenderer>()) {
        // The base colour is read once, before the first tint is written. Reading it again later
        // would stack the tints: a white surface pressed twice would go to 0.78 and then to 0.61.
        if (!hasBase_) {
            baseColor_ = r->sharedMaterial() ? r->sharedMaterial()->color : glm::vec4(1.0f);
            hasBase_ = true;
        }
        Material& m = r->material();
        m.color = baseColor_ * tintColor;
        if (tex) m.mainTexture = tex;
    } else if (auto* t = gameObject().getComponent<TextMesh>()) {
        if (!hasBase_) {
            baseColor_ = t->color;
            hasBase_ = true;
        }
        t->color = baseColor_ * tintColor;
    }
}

}  // namespace engine
