#pragma once
// The ghost of the best run: a translucent bike that rides the kept run's path by race time beside the
// player. It has no collider and no body, so it never touches anything, and nothing counts it. It
// fades out as it overlaps the player's bike (fully gone within kGoneDistance, full strength from
// kClearDistance), and goes when the path ends.
#include <vector>

#include "engine/core/behaviour.h"
#include "game/progress/best_run_file.h"

namespace game {

class GhostBike : public engine::Behaviour {
public:
    static constexpr float kOpacity = 0.4f;
    static constexpr float kGoneDistance = 2.0f;  // about a bike's length: the two overlap
    static constexpr float kClearDistance = 4.0f;

    bestrun::Path path;  // set by the scene that places the ghost

    // The ghost's opacity at this distance (along and across the road) from the player's bike.
    static float opacityAt(float distance);
    float opacity() const { return opacity_; }

    void update() override;

private:
    void show(float opacity);
    float opacity_ = -1.0f;
};

}  // namespace game
