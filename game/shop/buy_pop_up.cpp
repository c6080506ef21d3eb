/*
 * Asks the player to confirm a bike purchase and carries out the answer. A pointer release is
 * turned into an object name by a ray, and the name picks a handler registered in the constructor.
 * Both answers end in backToGarage, whatever the purchase returned.
 */
#include "game/shop/buy_pop_up.h"

#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/total_coins.h"
#include "game/shop/pointer_hit.h"
#include "game/shop/shop_purchase.h"
#include "game/state/run_state.h"

namespace game {

buyPopUP::buyPopUP() {
    releases_
        .on("YES",
            [this] {
                TotalCoins& wallet =
                    engine::require(TotalCoins::staticInstance.get(), "TotalCoins.staticInstance");
                // Only bikes 1 to 5 can be bought: index 0 comes back as BadPrice and costs
                // nothing.
                const int bike = state::choices.BIKEIndex;
                const auto bought =
                    shop::buyBike(world().service<engine::KeyValueStore>(), wallet, bike, BIKECost);
                if (bought == shop::Purchase::Bought)
                    engine::Log::line(std::to_string(bike));
                else
                    engine::Log::line("bike " + std::to_string(bike) + " not bought");
                backToGarage();
            })
        .on("NO", [this] { backToGarage(); });
}

void buyPopUP::onEnable() {
    // Read at each opening, so the garage has to set BIKECost before it activates the pop-up.
    costText->text = " " + std::to_string(BIKECost);
}

void buyPopUP::update() {
    if (!shop::pointerFree(world())) return;
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerUp()) MouseUp(input.pointerPosition());
}

void buyPopUP::MouseUp(glm::vec2 position) {
    const auto name = shop::hitNameAt(world(), uiCamera, position, shop::kPopUpRay);
    // A release that meets no object leaves the pop-up open.
    if (!name) return;
    engine::Log::line(gameObject().name() + "    " + *name);
    releases_.run(*name);
}

void buyPopUP::backToGarage() {
    // The garage may have stayed open under the pop-up; showing it anew runs its every-opening refresh,
    // so a bike just bought shows as owned (play, upgrades) instead of still offering "buy".
    engine::GameObject& garage = *BIKESelectionMenu;
    if (garage.activeSelf()) garage.setActive(false);
    garage.setActive(true);
    // Comes last because it deactivates the object this behaviour sits on, once the garage is
    // showing.
    gameObject().setActive(false);
}

}  // namespace game
