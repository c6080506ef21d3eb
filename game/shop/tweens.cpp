/*
 * Plays an entrance on each activation and restores the resting place on each deactivation.
 * onEnable records the local position, shifts the object away and starts a tween back; its
 * completion calls tweenComplete by name, which may schedule lateDisable. Both callbacks are
 * registered in the constructor, so their names must match the strings used later.
 */
#include "game/shop/tweens.h"

#include <optional>

#include "engine/core/game_object.h"
#include "game/hud/sound_controller.h"

namespace game {
namespace {

// Where the entrance starts, as a direction of the object's own frame and a distance; none for the glide.
std::optional<glm::vec3> entranceOffset(tweens::Tweenbuttons kind) {
    switch (kind) {
        case tweens::Tweenbuttons::slideToLeftSide:
            return glm::vec3(-20.0f, 0.0f, 0.0f);
        case tweens::Tweenbuttons::slideToRightSide:
            return glm::vec3(20.0f, 0.0f, 0.0f);
        case tweens::Tweenbuttons::bringToTop:
            return glm::vec3(0.0f, 40.0f, 0.0f);
        case tweens::Tweenbuttons::bringToDown:
            return glm::vec3(0.0f, -40.0f, 0.0f);
        default:
            return std::nullopt;
    }
}

// A value outside the enum, such as 7 from scene data, gets no slide; the object then simply
// appears in place.
bool known(tweens::Tweenbuttons kind) {
    const int v = static_cast<int>(kind);
    return v >= 0 && v <= 4;
}

}  // namespace

tweens::tweens() {
    registerCall("tweenComplete", [this] { tweenComplete(); });
    registerCall("lateDisable", [this] { lateDisable(); });
}

void tweens::onEnable() {
    engine::Transform& t = gameObject().transform();
    // Must be read before the shift below, or the offset position would become the resting place.
    startPos = t.localPosition();
    if (known(buttonTween)) {
        glm::vec3 target(0.0f);
        if (const auto offset = entranceOffset(buttonTween)) {
            // An unrotated object at world (3, 5, 0) with bringToTop starts at (3, 45, 0). The
            // shift is made in world space, while the tween runs in local space towards startPos.
            t.setPosition(t.position() + t.transformDirection(*offset));
            target = startPos;
        }
        slide_ = engine::Tweens::moveTo(gameObject(), target, kSlideSeconds)
                     .local()
                     .ease(engine::Ease::InOutBack)
                     .onComplete(*this, "tweenComplete");
    }
    if (SoundController* sound = SoundController::Static.get()) sound->PlaySlider();
}

void tweens::onDisable() {
    // Tweens run on inactive objects too: stop the slide, or it would carry on out of sight.
    slide_.stop();
    // A hide still waiting from this activation would otherwise switch off the object during the
    // next one.
    cancelInvoke("lateDisable");
    gameObject().transform().setLocalPosition(startPos);
}

void tweens::tweenComplete() {
    if (canDisableOnComplete) invoke("lateDisable", kHideDelay);
}

void tweens::lateDisable() {
    gameObject().transform().setLocalPosition(startPos);
    gameObject().setActive(false);
}

}  // namespace game
