#pragma once
// The broken bike after the crash. It rides on the tumbling anchor, which turns it over onto its side,
// and adds what the tumble leaves out: the wreck skids on along the road after the throw, slowing,
// rests on the road instead of dipping into it, keeps to the road's width, and never passes through
// the vehicle or barrier it hit (it is held against it and slides round it), and throws sparks while
// it slides. The fallen rider lies
// beside it on whichever side the bike falls to. The race camera climbs and drifts forward over the
// crash; the skid keeps the wreck ahead of it, in the frame, until the results.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class BikeWreck : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rider;  // scene data: the fallen rider, a child of the wreck
    float riderAhead = -0.3f;              // how far ahead of the bike's middle he lies
    float skidSpeed = 14.0f;               // units per second along the road once thrown
    float skidDeceleration = 1.6f;         // units per second, per second
    float topSpeed = 60.0f;                // the fastest the wreck moves over the road
    glm::vec2 road{-1e6f, 1e6f};           // scene data: the road's x range, shoulders included
    // Scene data: sparks scraped off the road while the wreck slides, so many per unit it moves; they
    // mark it from high above too.
    engine::Ref<engine::ParticleSystem> scrapeSparks;
    float sparksPerUnit = 3.0f;

    // From the crash: the collider that was hit, the side the bike tumbles to (+1 or -1) and the turn
    // the tumble ends in.
    void thrownAgainst(engine::Collider* hit, float side, const glm::vec3& tumbleEndEuler);
    bool thrown() const { return thrown_; }

    void lateUpdate() override;

private:
    engine::Bounds bounds() const;
    float lowestPoint() const;
    float depthIn(const engine::Bounds& box) const;
    glm::vec3 avoidObstacle(const engine::Bounds& box, glm::vec3 step) const;

    engine::Ref<engine::Collider> obstacle_;
    std::vector<engine::Ref<engine::MeshRenderer>> parts_;
    glm::vec3 restLocal_{0.0f};  // its place in the anchor
    glm::vec3 placed_{0.0f};     // where it stood in the last frame (world)
    glm::vec3 thrownFrom_{0.0f};
    float lateral_ = 1.0f;  // +1: it follows the tumble's sideways slide, -1: it takes the other side
    float skid_ = 0.0f;
    float skidSpeedNow_ = 0.0f;
    bool thrown_ = false;
};

}  // namespace game
