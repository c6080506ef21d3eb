#pragma once
// References that a scene builder wires into a behaviour's public fields. The behaviour checks them
// once when it wakes, and reaches them at each use through WIRED(field); both name the field as
// "<Type>.<field>" from the code itself, so no name is typed by hand:
//
//   void awake() override { engine::checkWired(*this, {WIRED_FIELD(label), WIRED_FIELD(camera)}); }
//   void update() override { WIRED(label).text = "0"; }   // MissingReference "CoinCountLabel.label"
//
// The wake check logs one line per field that is empty and lets the behaviour go on; a use of an
// empty field stops that callback, as every missing reference does.
#include <initializer_list>
#include <string>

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

struct WiredField {
    const char* name;
    bool set;
};

// Logs "Error in '<object>' (awake): <Type>.<field> is not wired" for each empty field; returns
// whether every field is set.
bool checkWired(const Component& owner, std::initializer_list<WiredField> fields);

}  // namespace engine

#define WIRED(field) ::engine::requireField(field, *this, #field)
#define WIRED_FIELD(field)                 \
    ::engine::WiredField {                 \
#field, static_cast < bool>(field) \
    }
