#pragma once
// A small fluent helper that keeps scene builders to one screen per area:
//
//   scene::Node bike(world, "Ember Roadster");
//   bike.tag("Player").at({0, 0, 0}).mesh(bodyMesh, material).box({0.7f, 1.5f, 2.2f}, {0, 0.75f, 0});
//   auto& control = bike.add<playerBIKEControl>();
//   scene::Node wheel = bike.child("WheelFront").at({0, 0.33f, 0.7f});
//
// Children take their parent's layer. Components added during a build wake when the build finishes,
// after the builder has set their fields.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game::scene {

class Node {
public:
    Node(engine::World& world, std::string name, engine::Transform* parent = nullptr);
    explicit Node(engine::GameObject& object) : object_(&object) {}

    Node child(std::string name) const;

    Node& tag(std::string tag);
    Node& layer(int layer);  // this object only; children made later inherit it
    Node& at(const glm::vec3& localPosition);
    Node& euler(const glm::vec3& localDegrees);
    Node& scale(const glm::vec3& localScale);
    Node& active(bool on);

    template <class T, class... Args>
    T& add(Args&&... args) const {
        return object_->addComponent<T>(std::forward<Args>(args)...);
    }
    // Adds a component and lets `set` fill its fields: node.with<Light>([](Light& l) { l.intensity = 1; }).
    template <class T, class F>
    Node& with(F&& set) {
        set(add<T>());
        return *this;
    }

    Node& mesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
    engine::MeshRenderer& renderer() const;  // the one added by mesh()
    Node& box(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f), bool trigger = false);

    engine::GameObject& object() const { return *object_; }
    engine::Transform& transform() const { return object_->transform(); }
    operator engine::GameObject&() const { return *object_; }

private:
    engine::GameObject* object_;
};

}  // namespace game::scene
