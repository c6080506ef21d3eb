/*
 * Handles the free-coins panel: a pointer release is resolved to an object name, and the name to a
 * handler.
 */
#include "game/shop/free_coins_ad_promotion.h"

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/hud/sound_controller.h"
#include "game/shop/pointer_hit.h"
#include "game/state/run_state.h"

namespace game {

freeCoinsADpromotion::freeCoinsADpromotion() {
    releases_.on("BACK", [this] { back(); });
    // "Download": nothing to download.
}

void freeCoinsADpromotion::back() {
    BIKESelectionMenu->setActive(true);
    gameObject().setActive(false);
    // Bike 0 has no price, so its tag is left as it is; with index 3, for example, the tag is
    // shown.
    if (state::choices.BIKEIndex != 0) pricetag->setActive(true);
}

void freeCoinsADpromotion::update() {
    if (!shop::pointerFree(world())) return;
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerUp()) MouseUp(input.pointerPosition());
}

void freeCoinsADpromotion::MouseUp(glm::vec2 position) {
    const auto name = shop::hitNameAt(world(), uiCamera, position, shop::kPopUpRay);
    if (!name) return;
    // Placed after the miss check, so empty space stays silent, while a hit object without a
    // handler still clicks and is logged.
    engine::require(SoundController::Static.get(), "SoundController.Static").PlayClickSound();
    engine::Log::line(gameObject().name() + "    " + *name);
    releases_.run(*name);
}

}  // namespace game
