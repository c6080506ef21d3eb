/*
 * Numbers component types and turns changes of state into lifecycle hooks. refreshLive compares
 * what the component should be with live_, the state its hooks last reported, and runs the hook
 * for the difference, so calling it again without a change does nothing.
 */
#include "engine/core/component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

std::uint32_t detail::componentTypeNumber(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    // The size is read before the insertion, so the first type gets 1; a known type keeps its
    // number. Zero stays free as the unset mark in typeNumber().
    auto [it, added] =
        numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1));
    return it->second;
}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLive();
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

void Component::refreshLive() {
    if (!owner_) return;
    World& w = owner_->world();
    // Leaves out enabled_: a disabled component on an active object is still woken, once.
    const bool objectLive = owner_->built_ && owner_->activeInHierarchy() && !destroyRequested_;
    if (objectLive && !awoken_) {
        awoken_ = true;
        w.guard(this, "awake", [&] { internalAwake(); });
    }
    // Awake may have changed things (deactivated the object, disabled this component): re-read.
    const bool want = owner_->built_ && owner_->activeInHierarchy() && !destroyRequested_ && enabled_ &&
                      !owner_->isDestroyRequested();
    if (want && !live_) {
        // The flag changes before the hook runs, so a hook that disables this component re-enters
        // here and gets its matching onDisable.
        live_ = true;
        w.guard(this, "onEnable", [&] { internalEnable(); });
    } else if (!want && live_) {
        live_ = false;
        w.guard(this, "onDisable", [&] { internalDisable(); });
    }
}

}  // namespace engine
