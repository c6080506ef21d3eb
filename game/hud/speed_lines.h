#pragma once
// The nitrous speed effect of the HUD: thin streaks that shoot outward from the vanishing point to
// the screen edges, each fading in and out along its run. The streaks are this object's children
// (quads pointing along their local y), placed round the centre by the scene; this behaviour moves
// each along its own direction, in game time, so a pause holds them. With the player's reduced motion
// only a third of them run.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class SpeedLines : public engine::Behaviour {
public:
    float innerRadius = 4.5f;
    float outerRadius = 11.0f;
    float speed = 26.0f;  // units per second along a streak's direction
    float maxOpacity = 0.55f;
    static constexpr size_t kReducedEvery = 3;

    void onEnable() override;
    void update() override;

private:
    void place(float dt);
    struct Streak {
        glm::vec2 direction{0.0f, 1.0f};
        float phase = 0.0f;                          // 0..1 along the run
        engine::Ref<engine::MeshRenderer> renderer;  // found once, when the effect is enabled
    };
    std::vector<Streak> streaks_;
    bool drawn_ = true;  // something renders the frames
};

}  // namespace game
