#include "game/hud/speed_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/content/presentation.h"
#include "game/progress/player_settings.h"

namespace game {

namespace {
// The phase wrapped into [0, 1): within a turn of it a subtraction is fmod's exact answer, cheaper.
float wrapPhase(float p) {
    if (p >= 0.0f && p < 1.0f) return p;
    if (p >= 1.0f && p < 2.0f) return p - 1.0f;
    return std::fmod(p, 1.0f);
}
}  // namespace

void SpeedLines::onEnable() {
    // Each child's direction is where the scene put it; its start along the run is spread evenly.
    drawn_ = content::presentation().drawn;
    streaks_.clear();
    const auto& children = transform().children();
    // With reduced motion only every third streak runs.
    const auto* store = world().findService<engine::KeyValueStore>();
    const bool reduced = store && PlayerSettings::reducedMotionOn(*store);
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->gameObject().setActive(!reduced || i % kReducedEvery == 0);
        const glm::vec3 p = children[i]->localPosition();
        const glm::vec2 d(p.x, p.y);
        const float len = glm::length(d);
        streaks_.push_back({len > 1e-5f ? d / len : glm::vec2(0.0f, 1.0f),
                            std::fmod(static_cast<float>(i) * 0.618034f, 1.0f),
                            engine::Ref<engine::MeshRenderer>(
                                children[i]->gameObject().getComponent<engine::MeshRenderer>())});
    }
    place(0.0f);
}

void SpeedLines::update() {
    // Streaks only show: where nothing draws (a headless run) nothing reads them, so they stay put.
    if (drawn_) place(time().deltaTime);
}

void SpeedLines::place(float dt) {
    const float run = outerRadius - innerRadius;
    if (run <= 0.0f) return;
    const float step = dt * speed / run;
    const auto& children = transform().children();
    const size_t n = std::min(children.size(), streaks_.size());
    for (size_t i = 0; i < n; ++i) {
        Streak& s = streaks_[i];
        s.phase = wrapPhase(s.phase + step);
        engine::Transform& t = *children[i];
        const float r = innerRadius + run * s.phase;
        t.setLocalPosition({s.direction * r, t.localPosition().z});
        if (auto* renderer = s.renderer.get())
            renderer->material().setOpacity(maxOpacity * std::sin(s.phase * 3.1415927f));
    }
}

}  // namespace game
