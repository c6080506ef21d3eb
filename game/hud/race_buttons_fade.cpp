#include "game/hud/race_buttons_fade.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/presentation.h"

namespace game {

void RaceButtonsFade::awake() {
    engine::checkWired(*this, {WIRED_FIELD(buttons)});
}

void RaceButtonsFade::lateUpdate() {
    const auto* input = world().findService<engine::Input>();
    if (!input) return;
    if (input->lastPress() == engine::InputKind::Pointer)
        opacity_ = 1.0f;
    else
        opacity_ = std::max(kFaint, opacity_ - static_cast<float>(world().time().unscaledDeltaTime) *
                                                   (1.0f - kFaint) / kFadeSeconds);
    if (opacity_ >= 1.0f && !faded_) return;  // never faded: the buttons keep their shared looks
    // How strongly they are drawn is all this sets: where nothing draws there is nothing to set.
    if (!content::presentation().drawn) return;
    faded_ = true;
    for (const auto& b : buttons) {
        if (!b) continue;  // a button that went with its scene's change
        // Walked in place every frame: no list of the renderers is built for it.
        b->visit(true, [&](engine::GameObject& g) {
            for (const auto& c : g.components())
                if (!c->isDestroyRequested())
                    if (auto* r = engine::componentAs<engine::MeshRenderer>(c.get()))
                        r->material().setOpacity(opacity_);
            return true;
        });
    }
}

}  // namespace game
