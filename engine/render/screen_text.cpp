/*
 * Registers the text for drawing while it is enabled; disabling skips the removal if no registry
 * exists.
 */
#include "engine/render/screen_text.h"

#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

void ScreenText::internalEnable() {
    RenderRegistry::of(world()).add(*this);
}

void ScreenText::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
}

}  // namespace engine
