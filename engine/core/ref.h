#pragma once
// A weak reference to an engine Object (game object or component). It never dangles: once the target
// is freed, the reference reads as empty, and dereferencing an empty reference throws MissingReference.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/failure.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? std::weak_ptr<char>(lifeOf(target)) : std::weak_ptr<char>();
    }

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    static const std::shared_ptr<char>& lifeOf(U* target);
    T& deref() const {
        T* p = get();
        if (!p) throw MissingReference("missing reference: " + typeName<T>());
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

// Transform is not an Object itself but lives inside its GameObject; the specialisation in transform.h
// routes it to the owner's token. Everything else is an Object.
template <class T>
struct LifeTokenOf {
    static const std::shared_ptr<char>& get(T* target) {
        return static_cast<const Object*>(target)->lifeToken();
    }
};

template <class T>
template <class U>
const std::shared_ptr<char>& Ref<T>::lifeOf(U* target) {
    return LifeTokenOf<std::remove_const_t<U>>::get(target);
}

// Checks a weak reference like a pointer: throws MissingReference naming `what` when empty.
template <class T>
T& require(const Ref<T>& ref, const char* what) {
    T* p = ref.get();
    if (!p) throw MissingReference(std::string("missing reference: ") + what);
    return *p;
}

}  // namespace engine
