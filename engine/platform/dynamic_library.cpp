#include "engine/platform/dynamic_library.h"

#include <dlfcn.h>

namespace engine {

DynamicLibrary::DynamicLibrary(const char* file, std::span<const char* const> names) {
    // Local: the library's symbols stay out of the global scope, where they could stand in for ours.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error_ = std::string(file) + " could not be loaded: " + (why ? why : "unknown reason");
        return;
    }
    std::vector<void*> symbols;
    symbols.reserve(names.size());
    for (const char* name : names) {
        dlerror();
        void* address = dlsym(handle, name);
        if (!address) {
            error_ = std::string(file) + " has no " + name + " (too old?)";
            dlclose(handle);
            return;
        }
        symbols.push_back(address);
    }
    handle_ = handle;
    symbols_ = std::move(symbols);
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) dlclose(handle_);
}

}  // namespace engine
