#pragma once
// A named node of the scene: transform, tag, layer, active flag, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour_phases.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

namespace detail {
// Per T, by type number: 0 not asked yet, 1 is a T, 2 is not. At namespace scope, so reading it needs
// no guard of a function's static.
template <class T>
inline std::vector<std::uint8_t> componentAnswers;

template <class T>
T* learnComponentAs(Component* c, std::uint32_t n) {
    auto& answers = componentAnswers<T>;
    if (n >= answers.size()) answers.resize(n + 1, 0);
    answers[n] = dynamic_cast<T*>(c) ? 1 : 2;
    return answers[n] == 1 ? static_cast<T*>(c) : nullptr;
}
}  // namespace detail

// A component as T, or null. For component types the answer is remembered per dynamic type (see
// Component::typeNumber), so the lookups every frame makes cost an index, not a dynamic_cast; other
// types (interfaces, virtual bases) are cast.
template <class T>
inline T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && requires(Component * p) { static_cast<T*>(p); }) {
        const std::uint32_t n = c->typeNumber();
        const auto& answers = detail::componentAnswers<T>;
        if (n < answers.size()) [[likely]] {
            const std::uint8_t a = answers[n];
            if (a == 1) return static_cast<T*>(c);
            if (a == 2) return nullptr;
        }
        return detail::learnComponentAs<T>(c, n);
    } else {
        return dynamic_cast<T*>(c);
    }
}

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Adds a component. On a live object its wake and enable run at once; inside a template or scene
    // build they run when the build finishes, after the builder has set the fields.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        if constexpr (std::is_base_of_v<Behaviour, T>) ref.setDefinedPhases(phase::definedBy<T>());
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyRequested())
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroyRequested())
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        visit(includeInactive, [&](GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        visit(includeInactive, [&](GameObject& g) {
            for (auto& c : g.components_)  // in place: no list per object
                if (!c->isDestroyRequested())
                    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    // Depth-first walk (this object first); the visitor returns false to stop.
    template <class F>
    bool visit(bool includeInactive, F&& visitor) {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visitor(*this)) return false;
        for (Transform* c : transform_.children())
            if (!c->gameObject().visit(includeInactive, visitor)) return false;
        return true;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sends a call by name to every behaviour of this object that registered the name. Returns whether
    // any receiver ran; with requireReceiver a missing receiver is logged as an error.
    bool sendMessage(std::string_view method, bool requireReceiver = false);

    bool isBuilt() const { return built_; }
    // Whether a behaviour of this object (enabled or not) defines onBecameVisible or onBecameInvisible.
    bool hasVisibilityListener() const;
    // Bumped when a component is added or asked to be destroyed: lets per-frame readers cache what
    // they found among the components.
    unsigned long long componentsVersion() const { return componentsVersion_; }
    // The same for every object of the process at once: unchanged means no object's components did.
    static unsigned long long componentsEpoch() { return componentsEpoch_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class TweenSystem;
    void attach(std::unique_ptr<Component> c);
    void onParentChanged();
    void refreshHierarchy();  // re-evaluates live state of components in this subtree
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool built_ = false;  // false while a template or scene builder is still filling it
    bool dontDestroyOnLoad_ = false;
    bool doomed_ = false;                  // goes in the destroy pass now running
    bool everTweened_ = false;             // a tween was started on it: only then can one be replaced
    unsigned long long createdOrder_ = 0;  // its place among the world's objects
    unsigned long long componentsVersion_ = 0;
    inline static unsigned long long componentsEpoch_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
