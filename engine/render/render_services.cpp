/*
 * Fills a world with the services that rendering relies on. The last three are added only if the
 * world has none yet, so services installed earlier are kept and a repeated call does not add them
 * twice.
 */
#include "engine/render/render_services.h"

#include "engine/core/world.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/particle_service.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/ui_system.h"
#include "engine/render/visibility_system.h"

namespace engine {

void installRenderServices(World& world) {
    Screen::of(world);
    RenderSettings::of(world);
    RenderRegistry::of(world);
    Overlay2D::of(world);
    if (!world.findService<UiSystem>()) world.addService(std::make_unique<UiSystem>());
    if (!world.findService<ParticleService>()) world.addService(std::make_unique<ParticleService>());
    if (!world.findService<VisibilitySystem>()) world.addService(std::make_unique<VisibilitySystem>());
}

}  // namespace engine
