/*
 * Runs the coin-pack panel by mapping the name of the object under a pointer release to a handler.
 * The pack buttons share one handler body, which shows a note and schedules its removal.
 */
#include "game/shop/inapp_purchases.h"

#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/hud/sound_controller.h"
#include "game/shop/pointer_hit.h"

namespace game {

InappPurchases::InappPurchases() {
    // Registered under the same string that invoke and cancelInvoke use below; the names must stay
    // equal.
    registerCall("hideNote", [this] { hideNote(); });
    for (const char* pack : {"buy1", "buy2", "buy3"})
        releases_.on(pack, [this, pack] {
            // Index 3 is the digit after "buy", so "buy2" logs 2.
            engine::Log::line(std::string("Clicked on Buy ") + pack[3]);
            unavailableNote->setActive(true);
            invoke("hideNote", noteSeconds);
        });
    releases_.on("BACK", [this] { back(); });
}

void InappPurchases::back() {
    bikeSelectionMenu->setActive(true);
    gameObject().setActive(false);
}

void InappPurchases::onDisable() {
    // Otherwise a hide still pending from this visit could cut short the note of the next one.
    cancelInvoke("hideNote");
    if (unavailableNote) unavailableNote->setActive(false);
}

void InappPurchases::update() {
    if (!shop::pointerFree(world())) return;
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerUp()) MouseUp(input.pointerPosition());
}

void InappPurchases::MouseUp(glm::vec2 position) {
    const auto name = shop::hitNameAt(world(), uiCamera, position, shop::kPopUpRay);
    if (!name) return;
    engine::require(SoundController::Static.get(), "SoundController.Static").PlayClickSound();
    engine::Log::line(gameObject().name() + "    " + *name);
    releases_.run(*name);
}

void InappPurchases::hideNote() {
    unavailableNote->setActive(false);
}

}  // namespace game
