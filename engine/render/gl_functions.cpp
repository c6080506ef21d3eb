/*
 * Defines the desktop GL pointers and fills them from the driver, expanding the shared list once
 * for each job so the two cannot drift apart.
 */
#include "engine/render/gl.h"

namespace engine {

namespace gl_functions {
#define LANESPLIT_GL_DEFINE(type, name) type name = nullptr;
LANESPLIT_GL_FUNCTIONS(LANESPLIT_GL_DEFINE)
#undef LANESPLIT_GL_DEFINE
}  // namespace gl_functions

std::vector<std::string> loadGlFunctions(void* (*lookup)(const char* name)) {
    std::vector<std::string> missing;
    auto load = [&](auto& slot, const char* name) {
        // Stored even when null, so loading again also replaces pointers from an earlier call.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(lookup(name));
        if (!slot) missing.emplace_back(name);
    };
#define LANESPLIT_GL_LOAD(type, name) load(gl_functions::name, #name);
    LANESPLIT_GL_FUNCTIONS(LANESPLIT_GL_LOAD)
#undef LANESPLIT_GL_LOAD
    return missing;
}

}  // namespace engine
