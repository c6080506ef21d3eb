#pragma once
// Visibility to cameras, computed from frustum tests only (World step 9, lateUpdate), so a window and
// a headless run agree: the screen aspect comes from the Screen service. A MeshRenderer is visible
// when any active camera whose culling mask includes its layer has its world bounds in the frustum.
// Renderers start invisible; at each change the behaviours of the renderer's object get
// onBecameVisible / onBecameInvisible (inside the engine's guard) and the renderer's
// onVisibilityChanged runs. A renderer that is disabled or deactivated drops back to invisible
// silently: its object's behaviours are going away or being switched off themselves.
//
// Only renderers that somebody listens to are tested each pass: onVisibilityChanged is set, or a
// behaviour of the object defines a visibility callback. The others are answered when asked
// (MeshRenderer::isVisible), against the cameras of the last pass; a renderer that gains a listener
// takes its current state silently on its first tracked pass, as if it had been tracked all along.
#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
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
    // Whether bounds on a layer lie in the frustum of a camera of the last pass that sees the layer.
    bool seenByLastPass(const Bounds& bounds, int layer) const;

private:
    void notify(World& world, MeshRenderer& r, bool visible);
    struct View {
        Frustum frustum;
        std::uint32_t cullingMask;
    };
    std::vector<Camera*> cameras_;
    std::vector<View> views_;
    // The listened renderers, found again only when a renderer came or went, an object's components
    // changed or an onVisibilityChanged was assigned; the other renderers are not looked at.
    std::vector<MeshRenderer*> listened_;
    unsigned long long listsVersion_ = ~0ull, componentsEpoch_ = ~0ull, listenersEpoch_ = ~0ull;
    std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace engine
