/*
 * Keeps the light in the world's RenderRegistry while it is enabled and derives its direction from
 * the transform, so rotating the object turns the light.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

void Light::internalEnable() {
    RenderRegistry::of(world()).add(*this);
}

void Light::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
}

}  // namespace engine
