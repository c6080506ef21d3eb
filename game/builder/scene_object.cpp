/*
 * Builds scene objects through chained calls. Each Node holds a plain pointer to one object
 * created in the world, so copies of a Node act on the same object. Setters change that object at
 * once and return the Node for the next call, while child() starts a new Node whose position,
 * rotation and scale are relative to this one.
 */
#include "game/builder/scene_object.h"

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace game::scene {

Node::Node(engine::World& world, std::string name, engine::Transform* parent)
    : object_(&world.createObject(std::move(name), parent)) {
    // Copied once, at creation: moving the parent to another layer afterwards leaves this child on
    // the old one.
    if (parent) object_->setLayer(parent->gameObject().layer());
}

Node Node::child(std::string name) const {
    return Node(object_->world(), std::move(name), &object_->transform());
}

Node& Node::tag(std::string tag) {
    object_->setTag(std::move(tag));
    return *this;
}

Node& Node::layer(int layer) {
    object_->setLayer(layer);
    return *this;
}

Node& Node::at(const glm::vec3& localPosition) {
    object_->transform().setLocalPosition(localPosition);
    return *this;
}

Node& Node::euler(const glm::vec3& localDegrees) {
    object_->transform().setLocalEulerAngles(localDegrees);
    return *this;
}

Node& Node::scale(const glm::vec3& localScale) {
    object_->transform().setLocalScale(localScale);
    return *this;
}

Node& Node::active(bool on) {
    object_->setActive(on);
    return *this;
}

Node& Node::mesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    object_->addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return *this;
}

engine::MeshRenderer& Node::renderer() const {
    // Expects a renderer to be there already, so mesh() comes first.
    return engine::require(object_->getComponent<engine::MeshRenderer>(), "MeshRenderer");
}

Node& Node::box(const glm::vec3& size, const glm::vec3& center, bool trigger) {
    auto& collider = object_->addComponent<engine::BoxCollider>(size, center);
    collider.setIsTrigger(trigger);
    return *this;
}

}  // namespace game::scene
