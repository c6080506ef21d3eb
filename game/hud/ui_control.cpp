#include "game/hud/ui_control.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/race/game_play_controller.h"

namespace game {

void UIControl::onEnable() {
    Static = this;
    NitrousParticle = world().findWithTag("SpeedParticle");
}

void UIControl::showCoinAwardMessage() {
    engine::GameObject& message = *messageParent;
    if (message.activeSelf()) return;
    ++GamePlayController::overTakes;
    coinMessageText->text = std::to_string(GamePlayController::overTakes);
    message.setActive(true);
}

}  // namespace game
