#include "game/player/bike_wreck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace game {

namespace {

// How deep two boxes overlap: the shallowest of the three axes, 0 when they are apart.
float depth(const engine::Bounds& a, const engine::Bounds& b) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) d = std::min(d, std::min(a.max[i], b.max[i]) - std::max(a.min[i], b.min[i]));
    return std::max(d, 0.0f);
}

engine::Bounds shifted(engine::Bounds b, const glm::vec3& by) {
    b.min += by;
    b.max += by;
    return b;
}

// About as wide as the wreck lies, fallen and turned: the room it needs beside what it hit.
constexpr float kLyingWidth = 2.6f;

}  // namespace

void BikeWreck::thrownAgainst(engine::Collider* hit, float side, const glm::vec3& tumbleEndEuler) {
    engine::Transform& self = transform();
    obstacle_ = hit ? engine::Ref<engine::Collider>(*hit) : engine::Ref<engine::Collider>();
    // Turned as the anchor is, whatever lean the body had when it hit.
    if (engine::Transform* body = self.parent()) self.setLocalRotation(glm::inverse(body->localRotation()));
    if (rider) {
        // The tumble rolls the bike over to one side; the rider, turned the rest of the way to a quarter
        // turn, ends flat on the road there, his back down whichever way he fell.
        const float roll = 90.0f * side - tumbleEndEuler.z;
        rider->setLocalRotation(engine::Transform::euler({0.0f, 0.0f, roll}) *
                                engine::Transform::euler({0.0f, side < 0.0f ? 180.0f : 0.0f, 0.0f}));
        rider->setLocalPosition({0.0f, 0.0f, riderAhead});
    }
    parts_.clear();
    gameObject().visit(false, [this](engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>()) parts_.emplace_back(*r);
        return true;
    });
    restLocal_ = self.localPosition();
    placed_ = thrownFrom_ = self.position();
    // The tumble slides it sideways to its side; where what it hit leaves no room on the road that way,
    // it goes round the other side.
    lateral_ = 1.0f;
    if (obstacle_) {
        const engine::Bounds o = obstacle_->bounds();
        const bool blocked = side > 0.0f ? o.max.x + kLyingWidth > road.y : o.min.x - kLyingWidth < road.x;
        const bool otherFree =
            side > 0.0f ? o.min.x - kLyingWidth >= road.x : o.max.x + kLyingWidth <= road.y;
        if (blocked && otherFree) lateral_ = -1.0f;
    }
    skid_ = 0.0f;
    skidSpeedNow_ = skidSpeed;
    thrown_ = true;
}

engine::Bounds BikeWreck::bounds() const {
    engine::Bounds all;
    for (const engine::Ref<engine::MeshRenderer>& r : parts_)
        if (r && r->gameObject().activeInHierarchy()) all.encapsulate(r->worldBounds());
    return all;
}

float BikeWreck::lowestPoint() const {
    float low = 1e9f;
    for (const engine::Ref<engine::MeshRenderer>& r : parts_) {
        if (!r || !r->mesh() || !r->gameObject().activeInHierarchy()) continue;
        const glm::mat4& m = r->transform().localToWorld();
        const auto height = [&m](glm::vec3 p) {
            return m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
        };
        const std::vector<engine::Vertex>& vertices = r->mesh()->vertices();
        for (const engine::Vertex& v : vertices) low = std::min(low, height(v.position));
        if (vertices.empty()) {
            // A mesh kept as bounds alone (where nothing draws): its box's corners stand for it.
            const engine::Bounds b = r->mesh()->bounds();
            for (int c = 0; c < 8; ++c)
                low = std::min(low, height({c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y,
                                            c & 4 ? b.max.z : b.min.z}));
        }
    }
    return low;
}

float BikeWreck::depthIn(const engine::Bounds& box) const {
    // In the obstacle's own frame where it is a box collider: a vehicle turned by the crash is not its
    // world bounds, which grow with the turn.
    if (const auto* collider = dynamic_cast<const engine::BoxCollider*>(obstacle_.get())) {
        const engine::Bounds own = box.transformed(glm::inverse(collider->transform().localToWorld()));
        return depth(own, engine::Bounds::fromCenterSize(collider->center(), collider->size()));
    }
    return depth(box, obstacle_->bounds());
}

glm::vec3 BikeWreck::avoidObstacle(const engine::Bounds& box, glm::vec3 step) const {
    if (!obstacle_) return step;
    // Axis by axis, a move that would take the wreck deeper into what it hit is cut short (to the
    // longest of its halves that is not): held against it, the wreck slides along it until it is clear.
    glm::vec3 done(0.0f);
    for (int axis : {0, 2, 1}) {
        const float before = depthIn(shifted(box, done));
        float part = step[axis];
        for (int tries = 0; tries < 5 && part != 0.0f; ++tries) {
            glm::vec3 next = done;
            next[axis] = part;
            if (depthIn(shifted(box, next)) <= before + 1e-4f) break;
            part = tries == 4 ? 0.0f : part * 0.5f;
        }
        done[axis] = part;
    }
    return done;
}

void BikeWreck::lateUpdate() {
    const float dt = time().deltaTime;
    if (!thrown_ || dt <= 0.0f) return;
    engine::Transform& self = transform();
    self.setLocalPosition(restLocal_);
    const glm::vec3 tumbled = self.position();  // where the tumble alone puts it
    skidSpeedNow_ = std::max(0.0f, skidSpeedNow_ - skidDeceleration * dt);
    skid_ += skidSpeedNow_ * dt;
    glm::vec3 goal = tumbled + glm::vec3(0.0f, 0.0f, skid_);
    goal.x = thrownFrom_.x + (tumbled.x - thrownFrom_.x) * lateral_;

    self.setPosition(placed_);
    const engine::Bounds box = bounds();
    glm::vec3 step = goal - placed_;
    const float reach = topSpeed * dt, length = glm::length(step);
    if (length > reach) step *= reach / length;
    // It keeps to the road: the roadside stops it.
    if (box.min.x + step.x < road.x) step.x = std::max(step.x, road.x - box.min.x);
    if (box.max.x + step.x > road.y) step.x = std::min(step.x, road.y - box.max.x);
    const glm::vec3 moved = avoidObstacle(box, step);
    placed_ += moved;
    self.setPosition(placed_);
    if (engine::ParticleSystem* sparks = scrapeSparks.get()) {
        const float slid = glm::length(glm::vec2(moved.x, moved.z));
        sparks->emissionRate = slid > 0.0f ? sparksPerUnit * slid / dt : 0.0f;
    }
    // It rests on the road: nothing of it dips below the surface.
    if (const float low = lowestPoint(); low < 0.0f) {
        placed_.y -= low;
        self.setPosition(placed_);
    }
}

}  // namespace game
