#pragma once
// "A missing object stops the step": code dereferences scene references through require() or Ref<T>,
// which throw MissingReference; the engine catches it around every callback, logs it and goes on.
#include <stdexcept>
#include <string>

namespace engine {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
T& require(T* ptr, const char* what) {
    if (!ptr) throw MissingReference(std::string("missing reference: ") + what);
    return *ptr;
}

// Bounds-checked element access that fails like a missing reference instead of undefined behaviour.
template <class Container>
auto& requireAt(Container& c, long long index, const char* what) {
    if (index < 0 || static_cast<unsigned long long>(index) >= c.size())
        throw MissingReference(std::string("index ") + std::to_string(index) + " out of range: " + what);
    return c[static_cast<size_t>(index)];
}

}  // namespace engine
