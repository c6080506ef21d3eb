#include "game/world/traffic_car.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/state/run_state.h"

namespace game {

namespace {
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
}  // namespace

trafficCar::trafficCar() {
    registerCall("StopCar", [this] { StopCar(); });
}

void trafficCar::start() {
    thisTrans = transform();
    // A body frozen on every axis: physics never pushes or turns the vehicle (its transform moves it),
    // yet its contacts with the bike, barriers and other vehicles are still reported.
    engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
    if (!body) body = &gameObject().addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
}

void trafficCar::update() {
    thisTrans->translate({0.0f, 0.0f, speed * time().deltaTime}, engine::Space::Self);
}

void trafficCar::onCollisionEnter(engine::Collision& collision) {
    const std::string_view tag = engine::require(collision.gameObject, "collision object").tag();
    if (contains(tag, "Barrier")) SwitchLane();
    if (contains(tag, "traffic")) world().destroy(gameObject());
}

void trafficCar::SwitchLane() {
    engine::Transform& t = transform();
    const glm::vec3 p = t.position();
    // Exact comparison on purpose: only a vehicle standing exactly on the hop lane goes across.
    t.setPosition({p.x == kHopLane ? kHopFromLane : kHopLane, p.y, p.z});
}

void trafficCar::StopCar() {
    speed = 0.0f;
    wheelTurnSpeed = 0.0f;
}

void trafficCar::onBecameInvisible() {
    if (state::run.thisPosition.z > transform().position().z) world().destroy(gameObject(), kRemoveDelay);
}

}  // namespace game
