/*
 * Holds what a renderer draws with, and works out where it is and whether it is seen. Materials
 * start out shared and are cloned the first time somebody asks to edit them, with one ownership
 * flag per slot. World bounds are recomputed on demand when the transform or mesh versions move
 * on, and both the far mesh choice and the untracked visibility test rest on them. Enabling and
 * disabling put the renderer into the world's RenderRegistry and take it out again.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/visibility_system.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    boundsTransformVersion_ = 0;
}

void MeshRenderer::setFarMesh(std::shared_ptr<Mesh> mesh, float distance) {
    farMesh_ = std::move(mesh);
    farDistance_ = distance;
}

float MeshRenderer::farMeshScale(float viewHeightPx, float fieldOfViewDegrees) {
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, so the tangent is neither zero
    // nor unbounded. A 720 pixel view at 60 degrees gives 720 / 360 x 1 = 2, so a far distance of
    // 50 becomes 100.
    const float halfTan = std::tan(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f) * 0.5f));
    return viewHeightPx / kFarMeshViewHeight * std::tan(glm::radians(30.0f)) / halfTan;
}

const Mesh* MeshRenderer::meshSeenFrom(const glm::vec3& eye, float scale) const {
    if (!farMesh_ || farMesh_->indices().empty()) return mesh_.get();
    const Bounds b = worldBounds();
    // The box's nearest point to the eye.
    const glm::vec3 nearest = glm::clamp(eye, b.min, b.max);
    // An eye inside the box is its own nearest point, so d is zero and mesh() is drawn.
    const glm::vec3 d = nearest - eye;
    const float far = farDistance_ * scale;
    return glm::dot(d, d) > far * far ? farMesh_.get() : mesh_.get();
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

Material& MeshRenderer::material(size_t index) {
    if (index == 0) return material();
    const size_t i = index - 1;
    if (i >= extraMaterials_.size())
        throw MissingReference("material " + std::to_string(index) + " of a renderer with " +
                               std::to_string(materialCount()));
    if (!ownsExtra_[i]) {
        extraMaterials_[i] = extraMaterials_[i] ? extraMaterials_[i]->clone() : std::make_shared<Material>();
        ownsExtra_[i] = true;
    }
    return *extraMaterials_[i];
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial(size_t index) const {
    if (index == 0) return material_;
    if (index - 1 >= extraMaterials_.size())
        throw MissingReference("material " + std::to_string(index) + " of a renderer with " +
                               std::to_string(materialCount()));
    return extraMaterials_[index - 1];
}

void MeshRenderer::addSharedMaterial(std::shared_ptr<Material> material) {
    // Both vectors grow together: ownsExtra_[i] tells whether extraMaterials_[i] is already this
    // renderer's own copy.
    extraMaterials_.push_back(std::move(material));
    ownsExtra_.push_back(false);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Makes the next material() call clone again; otherwise its edits would reach everyone sharing
    // the new material.
    ownsMaterial_ = false;
}

Bounds MeshRenderer::localBounds() const {
    return mesh_ ? mesh_->bounds() : Bounds();
}

Bounds MeshRenderer::worldBounds() const {
    const Transform& t = transform();
    const unsigned long long tv = t.version();
    const std::uint64_t mid = mesh_ ? mesh_->id() : 0, mv = mesh_ ? mesh_->version() : 0;
    // The id is compared as well as the version, since two different meshes can have the same
    // version number.
    if (tv != boundsTransformVersion_ || mid != boundsMeshId_ || mv != boundsMeshVersion_) {
        worldBounds_ = mesh_ ? mesh_->bounds().transformed(t.localToWorld()) : Bounds();
        boundsTransformVersion_ = tv;
        boundsMeshId_ = mid;
        boundsMeshVersion_ = mv;
    }
    return worldBounds_;
}

bool MeshRenderer::listened() {
    if (onVisibilityChanged) return true;
    const unsigned long long v = gameObject().componentsVersion();
    if (v != listenedVersion_) {
        listenedVersion_ = v;
        listenedCache_ = gameObject().hasVisibilityListener();
    }
    return listenedCache_;
}

bool MeshRenderer::isVisible() const {
    // With nobody listening the stored flag is not kept up to date, so the box is tested below
    // instead.
    if (visibilityKnown_ || !mesh_ || !isActiveAndEnabled()) return visible_;
    const auto* vis = world().findService<VisibilitySystem>();
    return vis && vis->seenByLastPass(worldBounds(), gameObject().layer());
}

void MeshRenderer::internalEnable() {
    visibilityKnown_ = true;  // starts invisible
    RenderRegistry::of(world()).add(*this);
}

void MeshRenderer::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
    visible_ = false;
    visibilityKnown_ = true;
}

}  // namespace engine
