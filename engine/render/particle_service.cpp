/*
 * Steps the registered particle systems by the frame's delta time. The registry is compacted first
 * to drop holes left by removals, and one system's update runs under its own guard.
 */
#include "engine/render/particle_service.h"

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"

namespace engine {

void ParticleService::update(World& world) {
    auto* reg = world.findService<RenderRegistry>();
    if (!reg) return;
    reg->compact();
    if (!ParticleSystem::simulated()) return;  // nothing draws them
    const float dt = world.time().deltaTime;
    const auto& list = reg->particleSystems();
    for (size_t i = 0; i < list.size(); ++i)
        if (ParticleSystem* p = list[i]) world.guard(p, "particles", [&] { p->simulate(dt); });
}

}  // namespace engine
