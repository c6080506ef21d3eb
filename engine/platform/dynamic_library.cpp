#include "engine/platform/dynamic_library.h"

#include <dlfcn.h>

namespace engine {

DynamicLibrary::DynamicLibrary(const char* file, std::span<const char* const> names) {
    // Lazy: the library's own calls into its dependencies bind when first made, as they would have
    // had it been linked; ours are all looked up below. Local: its symbols stay out of the global
    // scope, where they could stand in for ours.
    void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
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
