#pragma once
// References that a scene builder wires into a behaviour's public fields. The behaviour checks them
// once when it wakes, and reaches them at each use through WIRED(field); both name the field as
// "<Type>.<field>" from the code itself, so no name is typed by hand:
//
//   void awake() override { engine::checkWired(*this, {WIRED_FIELD(label), WIRED_FIELD(camera)}); }
//   void update() override { WIRED(label).text = "0"; }   // MissingReference "CoinCountLabel.label"
//
// The wake check logs one line per field that is empty and lets the behaviour go on; a use of an
// empty field stops that callback, as every missing reference does. A wired list is checked as not
// empty, and its elements are reached through WIRED_AT(list, i): an index past the end stops the
// callback with "index <i> out of range: <Type>.<list>", and an element that is a reference gives its
// target ("missing reference: <Type>.<list>[<i>]" when empty). A behaviour's helpers outside its class
// reach its lists through WIRED_AT_OF(owner, list, i).
//
// Only a behaviour's own wired fields go through these. Lookups of other classes' static handles and
// of services keep a plain description: engine::require(SoundController::Static, "SoundController.Static").
#include <initializer_list>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/failure.h"
#include "engine/core/ref.h"

namespace engine {

// "UIControl" for game::UIControl: the owner's type without its namespaces.
std::string shortTypeName(const Component& owner);

template <class T>
T& requireField(const Ref<T>& ref, const Component& owner, const char* field) {
    if (T* p = ref.get()) return *p;
    throw MissingReference("missing reference: " + shortTypeName(owner) + "." + field);
}

template <class T>
T& requireField(T* ptr, const Component& owner, const char* field) {
    if (ptr) return *ptr;
    throw MissingReference("missing reference: " + shortTypeName(owner) + "." + field);
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class List>
decltype(auto) requireFieldAt(List& list, long long index, const Component& owner, const char* field) {
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size())
        throw MissingReference("index " + std::to_string(index) + " out of range: " + shortTypeName(owner) +
                               "." + field);
    auto& element = list[static_cast<size_t>(index)];
    using Element = std::remove_cvref_t<decltype(element)>;
    if constexpr (IsRef<Element>::value) {
        if (auto* p = element.get()) return *p;
        throw MissingReference("missing reference: " + shortTypeName(owner) + "." + field + "[" +
                               std::to_string(index) + "]");
    } else {
        return element;
    }
}

template <class T>
bool isWired(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}
template <class T>
bool isWired(T* ptr) {
    return ptr != nullptr;
}
template <class List>
requires requires(const List& l) {
    l.empty();
}
bool isWired(const List& list) {
    return !list.empty();
}

struct WiredField {
    const char* name;
    bool set;
};

// Logs "Error in '<object>' (awake): <Type>.<field> is not wired" for each empty field; returns
// whether every field is set.
bool checkWired(const Component& owner, std::initializer_list<WiredField> fields);

}  // namespace engine

#define WIRED(field) ::engine::requireField(field, *this, #field)
#define WIRED_AT(field, index) ::engine::requireFieldAt(field, index, *this, #field)
// The same for a behaviour's helpers outside its class, reaching the behaviour's list as owner.field.
#define WIRED_AT_OF(owner, field, index) ::engine::requireFieldAt((owner).field, index, owner, #field)
#define WIRED_FIELD(field)               \
    ::engine::WiredField {               \
#field, ::engine::isWired(field) \
    }
