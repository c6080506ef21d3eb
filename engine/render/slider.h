#pragma once
// A horizontal slider: the track is the object's box along its local x axis (hitBounds, or else its
// MeshRenderer's bounds). Pressing on the track (hit test as for Button) and dragging sets the value
// from where the pointer ray crosses the track's plane. An optional handle moves along the track, and an
// optional fill (a child whose mesh spans the track) is scaled in x and kept left-aligned.
#include <functional>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/ray.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Slider : public Behaviour {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<Transform> handle;
    Ref<Transform> fill;
    std::optional<Bounds> hitBounds;  // local space
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changes
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + t * (maxValue - minValue)); }

    bool isDragging() const { return dragging_; }
    Bounds localHitBounds() const;
    std::optional<float> raycast(const Ray& worldRay) const;
    // Value under a world ray (where it crosses the track plane), if the ray meets that plane.
    std::optional<float> valueAt(const Ray& worldRay) const;

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class UiSystem;
    friend class RenderRegistry;
    float clampValue(float v) const;
    void updateVisuals();
    float value_ = 0.0f;
    bool dragging_ = false;
    int registrySlot_ = -1;
};

}  // namespace engine
