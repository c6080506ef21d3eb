#pragma once
// A part attached to a GameObject. Engine components (colliders, renderers, audio sources...) and game
// behaviours share this base; the World drives the lifecycle hooks.
#include <cstdint>
#include <typeinfo>

#include "engine/core/object.h"

namespace engine {

namespace detail {
// A small number for each component type (from 1), given the first time it is asked for. Components
// live on the main thread; so does this table.
std::uint32_t componentTypeNumber(const std::type_info& type);
}  // namespace detail

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy, and woken.
    bool isActiveAndEnabled() const;
    // The number of this component's own (most derived) type: lets lookups by type remember their
    // answer per type instead of casting every time.
    std::uint32_t typeNumber() const {
        if (typeNumber_ == 0) typeNumber_ = detail::componentTypeNumber(typeid(*this));
        return typeNumber_;
    }

protected:
    // Engine-side hooks. Behaviour turns these into the user-facing lifecycle.
    virtual void internalAwake() {}
    virtual void internalEnable() {}
    virtual void internalDisable() {}
    virtual void internalDestroy() {}
    bool listensForVisibility_ = false;  // a behaviour that defines a visibility callback

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // enable hook ran and disable hook has not yet
    mutable std::uint32_t typeNumber_ = 0;
    void refreshLive();  // runs enable/disable hooks to match the current state
};

}  // namespace engine
