#pragma once
// Draws a mesh with a material for every camera whose culling mask includes the object's layer.
// The VisibilitySystem tracks whether any such camera sees its world bounds and tells the object's
// behaviours (onBecameVisible / onBecameInvisible) and onVisibilityChanged at each change.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh);

    // The renderer's own material: copies the shared one on first use (or makes a white one), so edits
    // touch this renderer only. sharedMaterial() is what the scene assigned, possibly used by many.
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

    // Several materials: index 0 is the material above; each further one draws the whole mesh again
    // over the one before it (a layer such as drifting clouds over a sky). material(i) copies on first
    // use like material().
    size_t materialCount() const { return 1 + extraMaterials_.size(); }
    Material& material(size_t index);
    const std::shared_ptr<Material>& sharedMaterial(size_t index) const;
    void addSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& extraMaterials() const { return extraMaterials_; }

    // A coarser stand-in drawn by a camera instead of mesh() when the renderer's world bounds lie wholly
    // farther than `distance` from it: far away a software renderer pays for every triangle while few
    // pixels show them. The distance holds for a view kFarMeshViewHeight pixels tall with a 60 degree
    // field of view; a camera that shows things larger (more pixels, a narrower lens) moves it out by as
    // much (farMeshScale), so the switch happens at one size on the screen. Bounds and visibility stay
    // those of mesh(); null draws mesh() at any distance.
    static constexpr float kFarMeshViewHeight = 360.0f;
    const std::shared_ptr<Mesh>& farMesh() const { return farMesh_; }
    float farDistance() const { return farDistance_; }
    void setFarMesh(std::shared_ptr<Mesh> mesh, float distance);
    // The mesh a camera at `eye` draws, its far distances multiplied by `scale`.
    const Mesh* meshSeenFrom(const glm::vec3& eye, float scale = 1.0f) const;
    // The scale for a perspective view `viewHeightPx` tall with a vertical field of view in degrees.
    static float farMeshScale(float viewHeightPx, float fieldOfViewDegrees);

    // Transparent surfaces of one camera are ordered by sortingOrder (lower first), then back to front.
    int sortingOrder = 0;

    Bounds localBounds() const;  // the mesh's bounds (empty without a mesh)
    Bounds worldBounds() const;  // cached until the transform or the mesh changes

    // Tracked each visibility pass when somebody listens; otherwise tested now against the cameras of
    // the last pass.
    bool isVisible() const;
    // Assigned like a std::function<void(bool visible)>; assignments are counted (listenersEpoch()).
    class VisibilityCallback {
    public:
        template <class F>
        VisibilityCallback& operator=(F&& f) {
            fn_ = std::forward<F>(f);
            ++epoch_;
            return *this;
        }
        explicit operator bool() const { return static_cast<bool>(fn_); }
        void operator()(bool visible) const { fn_(visible); }

    private:
        friend class MeshRenderer;
        std::function<void(bool visible)> fn_;
        inline static unsigned long long epoch_ = 0;
    };
    VisibilityCallback onVisibilityChanged;
    // Bumped whenever any renderer's onVisibilityChanged is assigned.
    static unsigned long long listenersEpoch() { return VisibilityCallback::epoch_; }

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class RenderRegistry;
    friend class VisibilitySystem;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> farMesh_;
    float farDistance_ = 0.0f;
    bool ownsMaterial_ = false;
    std::vector<std::shared_ptr<Material>> extraMaterials_;
    std::vector<bool> ownsExtra_;
    bool visible_ = false;
    bool visibilityKnown_ = true;  // visible_ is up to date (false while nobody listens)
    // Whether a behaviour of the object listens, as of the object's components version below.
    bool listenedCache_ = false;
    unsigned long long listenedVersion_ = ~0ull;
    bool listened();
    int registrySlot_ = -1;
    mutable Bounds worldBounds_;
    mutable unsigned long long boundsTransformVersion_ = 0;
    mutable std::uint64_t boundsMeshId_ = 0, boundsMeshVersion_ = 0;
};

}  // namespace engine
