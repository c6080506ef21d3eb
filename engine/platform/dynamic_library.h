#pragma once
// A shared library opened at run time with every function we call from it resolved at once, so a
// program that may never need the library does not pay for loading it (and the dozens it brings) at
// start. Either everything named is there or nothing is kept, and error() says what was missing.
#include <span>
#include <string>
#include <vector>

namespace engine {

class DynamicLibrary {
public:
    // Opens `file` (a soname, found the way the dynamic loader finds libraries) and looks up each of
    // `names`.
    DynamicLibrary(const char* file, std::span<const char* const> names);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why the library is not loaded: the loader's reason, or the first function it lacks.
    const std::string& error() const { return error_; }
    // The address of names[index], null when the library is not loaded.
    void* symbol(std::size_t index) const { return index < symbols_.size() ? symbols_[index] : nullptr; }

private:
    void* handle_ = nullptr;
    std::vector<void*> symbols_;
    std::string error_;
};

}  // namespace engine
