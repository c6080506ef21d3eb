#pragma once
// Adds the render-side services a world needs with or without a window: Screen, RenderSettings,
// RenderRegistry, Overlay2D, UiSystem (pointer on buttons), ParticleService and VisibilitySystem.
// Call once right after creating the World (after the Input service, before game services). The
// Renderer itself is added only by a backend that draws.
namespace engine {

class World;

void installRenderServices(World& world);

}  // namespace engine
