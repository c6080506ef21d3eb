/*
 * Reports unwired fields of a component to the log, naming its dynamic type without namespaces.
 */
#include "engine/core/wiring.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

std::string shortTypeName(const Component& owner) {
    std::string name = demangle(typeid(owner).name());
    // Cuts after the last "::"; a name without one is returned whole.
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool checkWired(const Component& owner, std::initializer_list<WiredField> fields) {
    bool all = true;
    for (const WiredField& f : fields) {
        // Continues past failures, so one wake reports all the empty fields together.
        if (f.set) continue;
        all = false;
        Log::error("Error in '" + owner.gameObject().name() + "' (awake): " + shortTypeName(owner) + "." +
                   f.name + " is not wired");
    }
    return all;
}

}  // namespace engine
