// Physics cost per fixed step with the colliders of a normal run: idle coin triggers along the road,
// one bike moved by its velocity, optionally traffic moved by transforms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace {

using glm::vec3;

constexpr float kRoadLength = 1000.0f;

struct Road {
    engine::World world;
    engine::PhysicsWorld& physics = world.addService(std::make_unique<engine::PhysicsWorld>());
    engine::Rigidbody* bike = nullptr;
    std::vector<engine::GameObject*> traffic;

    Road(int triggers, int cars) {
        // Coins in three lanes along the road: static triggers that never move.
        for (int i = 0; i < triggers; ++i) {
            engine::GameObject& coin = world.createObject("coin");
            coin.transform().setPosition(
                vec3(3.0f * static_cast<float>(i % 3 - 1), 0.5f,
                     kRoadLength * static_cast<float>(i) / static_cast<float>(triggers)));
            coin.addComponent<engine::BoxCollider>(vec3(1.0f)).setIsTrigger(true);
        }
        for (int i = 0; i < cars; ++i) {
            engine::GameObject& car = world.createObject("trafficCar");
            car.transform().setPosition(vec3(3.0f, 0.0f, 40.0f * static_cast<float>(i)));
            car.addComponent<engine::BoxCollider>(vec3(2.0f, 1.5f, 4.0f));
            car.addComponent<engine::Rigidbody>().setConstraints(engine::RigidbodyConstraints::FreezeAll);
            traffic.push_back(&car);
        }
        engine::GameObject& b = world.createObject("Player");
        b.addComponent<engine::BoxCollider>(vec3(0.6f, 1.2f, 2.0f));
        bike = &b.addComponent<engine::Rigidbody>();
        bike->setUseGravity(false);
        bike->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }

    // One frame of exactly one fixed step, with the game's per-frame writes.
    void frame() {
        vec3 p = bike->position();
        if (p.z > kRoadLength) p.z = 0.0f;
        bike->setPosition(vec3(0.0f, 0.5f, p.z));
        bike->setVelocity(vec3(0.0f, 0.0f, 50.0f));
        for (engine::GameObject* car : traffic) car->transform().translate(vec3(0.0f, 0.0f, 0.4f));
        world.step(engine::Time::fixedDeltaTime);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 10; ++i) road.frame();  // settle
    for (auto _ : state) road.frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["triggers"] = static_cast<double>(state.range(0));
    state.counters["cars"] = static_cast<double>(state.range(1));
}
// More cars: the step's cost should grow with what moves, the part of it outside Bullet no faster.
BENCHMARK(BM_PhysicsStep)
    ->Args({200, 0})
    ->Args({200, 20})
    ->Args({200, 40})
    ->Args({200, 80})
    ->Unit(benchmark::kMicrosecond);

// A UI click: one ray through a scene of 200 colliders.
void BM_PhysicsRaycast(benchmark::State& state) {
    Road road(200, 20);
    road.frame();
    float x = -4.0f;
    for (auto _ : state) {
        x = x > 4.0f ? -4.0f : x + 0.01f;
        benchmark::DoNotOptimize(road.physics.raycast(vec3(x, 0.5f, -10.0f), vec3(0, 0, 1), 500.0f));
    }
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

// Traffic is created and destroyed, never pooled: a car with a body and a collider, in and out.
void BM_PhysicsSpawnAndDestroyCar(benchmark::State& state) {
    Road road(200, 20);
    road.frame();
    for (auto _ : state) {
        engine::GameObject& car = road.world.createObject("trafficCar");
        car.transform().setPosition(vec3(-3.0f, 0.0f, 500.0f));
        car.addComponent<engine::BoxCollider>(vec3(2.0f, 1.5f, 4.0f));
        car.addComponent<engine::Rigidbody>().setConstraints(engine::RigidbodyConstraints::FreezeAll);
        road.world.destroy(car);
    }
}
BENCHMARK(BM_PhysicsSpawnAndDestroyCar)->Unit(benchmark::kMicrosecond);

}  // namespace
