#pragma once
// Visibility to cameras, computed from frustum tests only (World step 9, lateUpdate), so a window and
// a headless run agree: the screen aspect comes from the Screen service. A MeshRenderer is visible
// when any active camera whose culling mask includes its layer has its world bounds in the frustum.
// Renderers start invisible; at each change the behaviours of the renderer's object get
// onBecameVisible / onBecameInvisible (inside the engine's guard) and the renderer's
// onVisibilityChanged runs. A renderer that is disabled or deactivated drops back to invisible
// silently: its object's behaviours are going away or being switched off themselves.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/render/frustum.h"

namespace engine {

class Behaviour;
class Camera;
class MeshRenderer;

class VisibilitySystem : public Service {
public:
    void lateUpdate(World& world) override;

private:
    void notify(World& world, MeshRenderer& r, bool visible);
    std::vector<Camera*> cameras_;
    std::vector<Frustum> frustums_;
    std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace engine
