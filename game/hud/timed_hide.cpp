/*
 * Activating the object starts its pop and its hide timer together.
 */
#include "game/hud/timed_hide.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace game {

TimedHide::TimedHide() {
    registerCall("hide", [this] { gameObject().setActive(false); });
}

void TimedHide::onEnable() {
    // Drops a hide still pending from an earlier showing, which would otherwise cut this one
    // short.
    cancelInvoke("hide");
    invoke("hide", visibleSeconds);
    if (popScale != glm::vec3(0.0f) && world().findService<engine::TweenSystem>())
        engine::Tweens::punchScale(gameObject(), popScale, 0.35);
}

}  // namespace game
