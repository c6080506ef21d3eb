/*
 * Looks up the world's lighting settings, creating them with their default values on first use.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"

namespace engine {

RenderSettings& RenderSettings::of(World& world) {
    if (RenderSettings* s = world.findService<RenderSettings>()) return *s;
    return world.addService(std::make_unique<RenderSettings>());
}

}  // namespace engine
