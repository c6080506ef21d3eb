#pragma once
// Which per-frame phases a behaviour class defines, found at compile time when the component is added
// (GameObject::addComponent<T>). The World calls update / fixedUpdate / lateUpdate only on behaviours
// that define them, and the visibility pass tracks only renderers whose object has a behaviour that
// defines onBecameVisible or onBecameInvisible. A member that is not plainly inherited from Behaviour
// (overridden, hidden or not accessible from here) counts as defined, so the answer errs toward
// calling.
#include <type_traits>

namespace engine {

class Behaviour;

namespace phase {
enum : unsigned {
    kUpdate = 1u << 0,
    kFixedUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
    kVisibility = 1u << 3,
    kAll = ~0u,
};

template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
};
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
};
template <class T>
concept InheritsVisibility = requires {
    requires std::is_same_v<decltype(&T::onBecameVisible), void (Behaviour::*)()>;
    requires std::is_same_v<decltype(&T::onBecameInvisible), void (Behaviour::*)()>;
};

template <class T>
constexpr unsigned definedBy() {
    unsigned phases = 0;
    if constexpr (!InheritsUpdate<T>) phases |= kUpdate;
    if constexpr (!InheritsFixedUpdate<T>) phases |= kFixedUpdate;
    if constexpr (!InheritsLateUpdate<T>) phases |= kLateUpdate;
    if constexpr (!InheritsVisibility<T>) phases |= kVisibility;
    return phases;
}
}  // namespace phase

}  // namespace engine
