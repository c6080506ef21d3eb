#pragma once
// "A missing object stops the step": code dereferences scene references through require() or Ref<T>,
// which throw MissingReference; the engine catches it around every callback, logs it and goes on.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Readable type name for error lines ("engine::GameObject", not the mangled form).
inline std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}
template <class T>
std::string typeName() {
    return demangle(typeid(T).name());
}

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
