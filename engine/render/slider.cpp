/*
 * Maps pointer rays to values on a track and places the handle and fill to match. valueAt only
 * computes a value, while the setters store one and move the visuals. The visuals are also placed
 * on enable, but editing the limits or hitBounds directly does not move them.
 */
#include "engine/render/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/local_hit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

float Slider::clampValue(float v) const {
    // The limits may be given in reverse, but std::clamp requires lo <= hi.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping, so pushing further past an end does not notify again.
    if (v == value_) {
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (onValueChanged) onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // Reversed limits work too, as both signs cancel: from 10 to 0, a value of 7 gives -3 / -10 =
    // 0.3.
    return std::abs(range) < 1e-12f ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

Bounds Slider::localHitBounds() const {
    if (hitBounds) return *hitBounds;
    if (auto* r = gameObject().getComponent<MeshRenderer>()) return r->localBounds();
    return {};
}

std::optional<float> Slider::raycast(const Ray& worldRay) const {
    return raycastLocalBox(transform(), localHitBounds(), worldRay);
}

std::optional<float> Slider::valueAt(const Ray& worldRay) const {
    const Bounds track = localHitBounds();
    if (track.empty() || track.max.x - track.min.x < 1e-6f) return std::nullopt;
    const Ray local = toLocal(transform(), worldRay);
    const glm::vec3 o = local.origin, d = local.direction;
    const float planeZ = track.center().z;
    // A ray parallel to the track's plane has no single crossing point.
    if (std::abs(d.z) < 1e-9f) return std::nullopt;
    const float t = (planeZ - o.z) / d.z;
    const float x = o.x + d.x * t;
    // Clamping holds the end value while the pointer is dragged beyond the track.
    const float f = std::clamp((x - track.min.x) / (track.max.x - track.min.x), 0.0f, 1.0f);
    return clampValue(minValue + f * (maxValue - minValue));
}

void Slider::updateVisuals() {
    const Bounds track = localHitBounds();
    if (track.empty()) return;
    const float t = normalizedValue();
    const float len = track.max.x - track.min.x;
    if (Transform* h = handle.get()) {
        glm::vec3 p = h->localPosition();
        p.x = track.min.x + t * len;
        h->setLocalPosition(p);
    }
    if (Transform* f = fill.get()) {
        glm::vec3 s = f->localScale();
        // Stays above zero because a zero scale would make the transform impossible to invert.
        s.x = std::max(t, 1e-4f);
        f->setLocalScale(s);
        glm::vec3 p = f->localPosition();
        // Scaling shrinks the fill about its centre, so it moves left by half the lost width. On a
        // track from -1 to 1, t = 0.25 gives x = -0.75, and the fill covers -1 to -0.5.
        p.x = track.center().x - len * (1.0f - t) * 0.5f;
        f->setLocalPosition(p);
    }
}

void Slider::internalEnable() {
    RenderRegistry::of(world()).add(*this);
    Behaviour::internalEnable();
    updateVisuals();
}

void Slider::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
    dragging_ = false;
    Behaviour::internalDisable();
}

}  // namespace engine
