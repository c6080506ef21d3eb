#pragma once
// A world with a physics service, and a behaviour that writes down the physics events it hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace physics_test {

// Lines like "Bike enter Coin", "Car hit Barrier", "Zone exit Bike", in the order they happened.
struct EventLog {
    std::vector<std::string> lines;
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};

class Recorder : public engine::Behaviour {
public:
    EventLog* log = nullptr;
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collision&)> onHit;
    std::vector<engine::Collision> hits;

    void onTriggerEnter(engine::Collider& other) override {
        write("enter", other);
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(engine::Collider& other) override { write("exit", other); }
    void onCollisionEnter(engine::Collision& c) override {
        hits.push_back(c);
        write("hit", *c.collider);
        if (onHit) onHit(c);
    }

private:
    void write(const char* what, engine::Collider& other) {
        if (log) log->lines.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

// Moves its object by its transform every frame (how traffic, coins and zones move).
class Slide : public engine::Behaviour {
public:
    glm::vec3 velocity{0.0f};
    void update() override { transform().translate(velocity * time().deltaTime, engine::Space::World); }
};

class PhysicsTest : public ::testing::Test {
protected:
    engine::World world;
    engine::PhysicsWorld& physics = world.addService(std::make_unique<engine::PhysicsWorld>());
    EventLog log;

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }

    // An object with a box collider and an event recorder.
    engine::GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                            bool trigger = false, engine::Transform* parent = nullptr) {
        engine::GameObject& g = world.createObject(name, parent);
        g.transform().setPosition(position);
        auto& c = g.addComponent<engine::BoxCollider>(size);
        c.setIsTrigger(trigger);
        g.addComponent<Recorder>().log = &log;
        return g;
    }

    // A dynamic body that moves by its velocity only.
    engine::Rigidbody& dynamicBody(engine::GameObject& g, glm::vec3 velocity = glm::vec3(0.0f)) {
        auto& rb = g.addComponent<engine::Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity(velocity);
        return rb;
    }

    // Traffic-style: frozen on every axis, moved by its transform.
    engine::Rigidbody& frozenBody(engine::GameObject& g) {
        auto& rb = g.addComponent<engine::Rigidbody>();
        rb.setConstraints(engine::RigidbodyConstraints::FreezeAll);
        return rb;
    }
};

}  // namespace physics_test
