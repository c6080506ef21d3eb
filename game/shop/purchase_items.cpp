/*
 * Sells nitrous units and magnet levels in response to the pointer. update turns a release or a
 * press into an object name, and release and press run the handler registered for it in the
 * constructor. Purchases happen on release, through shop::buyOneMore; the labels and marks are
 * then redrawn from the store, which start also reads for their first state.
 */
#include "game/shop/purchase_items.h"

#include <array>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "game/hud/sound_controller.h"
#include "game/progress/stored_values.h"
#include "game/progress/total_coins.h"
#include "game/shop/pointer_hit.h"
#include "game/shop/shop_purchase.h"

namespace game {
namespace {

void look(engine::MeshRenderer& renderer, const std::shared_ptr<engine::Texture>& texture) {
    renderer.material().mainTexture = texture;
}

// Looked up at each use, as with the wallet below, because the handles are weak and are set only
// once their owners become active or start.
SoundController& sound() {
    return engine::require(SoundController::Static.get(), "SoundController.Static");
}
TotalCoins& wallet() {
    return engine::require(TotalCoins::staticInstance.get(), "TotalCoins.staticInstance");
}

}  // namespace

// mainmenu is not in the list, which allows it to be set after the shop is built.
void PurchaseItems::awake() {
    engine::checkWired(
        *this, {WIRED_FIELD(BuyNitrousRender), WIRED_FIELD(BuyMagnetRender), WIRED_FIELD(BackRender),
                WIRED_FIELD(BuyNitrousTexture), WIRED_FIELD(BuyMagnetTexture), WIRED_FIELD(BackTexture)});
}

void PurchaseItems::start() {
    const auto& store = world().service<engine::KeyValueStore>();
    NitrousCountTxt->text = std::to_string(stored::nitrousCount(store));
    showMagnetLevel(stored::magnetCount(store));
}

void PurchaseItems::update() {
    if (!shop::pointerFree(world())) return;
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerUp()) {
        // All three faces are reset before the hit test, so a press that slides off its button and
        // ends on empty space still restores the idle look and buys nothing.
        look(WIRED(BuyNitrousRender), WIRED_AT(BuyNitrousTexture, 0));
        look(WIRED(BuyMagnetRender), WIRED_AT(BuyMagnetTexture, 0));
        look(WIRED(BackRender), WIRED_AT(BackTexture, 0));
        const auto name = shop::hitNameAt(world(), Cam, input.pointerPosition(), shop::kUnlimited);
        if (name && !release(*name)) return;
    }
    if (input.pointerDown()) {
        const auto name = shop::hitNameAt(world(), Cam, input.pointerPosition(), shop::kUnlimited);
        if (name) press(*name);
    }
}

PurchaseItems::PurchaseItems() {
    releases_
        .on("BuyNitrous",
            [this] {
                auto& store = world().service<engine::KeyValueStore>();
                // With 450 coins, a price of 200 and 2 units owned below the cap, this stores 3
                // units and a balance of 250.
                const auto bought =
                    shop::buyOneMore(store, wallet(), keys::NitrousCount, shop::kNitrousCap, NitrousCost);
                // Makes release return false, so update skips a press arriving in the same frame.
                // The balance is tested before the cap, so a player at the cap who is short of
                // coins gets ShortOfCoins and the frame goes on.
                if (bought == shop::Purchase::AtCap) frameGoesOn_ = false;
                if (bought == shop::Purchase::Bought)
                    NitrousCountTxt->text = std::to_string(stored::nitrousCount(store));
            })
        .on("BackBtn", [this] { back(); })
        .on("BuyMagnet", [this] {
            auto& store = world().service<engine::KeyValueStore>();
            engine::Log::line("hit Obj");
            // Checked here as well as in the purchase so the log line only tells of a purchase that happens.
            if (stored::balance(store) >= MagnetCost && stored::magnetCount(store) < shop::kMagnetCap) {
                engine::Log::line("Magnet activated");
                // The purchase decides again on the values inside its own transaction, so the
                // marks change only if it reports Bought.
                if (shop::buyOneMore(store, wallet(), keys::MagnetCount, shop::kMagnetCap, MagnetCost) ==
                    shop::Purchase::Bought)
                    showMagnetLevel(stored::magnetCount(store));
            }
        });
    presses_
        .on("BuyNitrous",
            [this] {
                sound().PlayClickSound();
                look(WIRED(BuyNitrousRender), WIRED_AT(BuyNitrousTexture, 1));
            })
        .on("BackBtn", [this] { look(WIRED(BackRender), WIRED_AT(BackTexture, 1)); })
        .on("BuyMagnet", [this] {
            sound().PlayClickSound();
            look(WIRED(BuyMagnetRender), WIRED_AT(BuyMagnetTexture, 1));
        });
}

void PurchaseItems::back() {
    mainmenu->setActive(true);
    // Deactivates the root that carries this component, so the main menu is activated first.
    Storemenu->setActive(false);
}

bool PurchaseItems::release(std::string_view name) {
    hitObjName = std::string(name);
    // Set before the handler runs, because handlers only ever clear it; a name without a handler
    // leaves it true.
    frameGoesOn_ = true;
    releases_.run(name);
    return frameGoesOn_;
}

void PurchaseItems::press(std::string_view name) {
    hitObjName = std::string(name);
    presses_.run(name);
}

void PurchaseItems::showMagnetLevel(int level) {
    const std::array<const engine::Ref<engine::GameObject>*, 4> marks{&MagnetPower1, &MagnetPower2,
                                                                      &MagnetPower3, &MagnetPower4};
    // Sets each mark on or off, so no earlier state remains: level 2 lights the first two and
    // hides the others, and level 0 hides all four.
    for (int i = 0; i < 4; ++i) (*marks[static_cast<size_t>(i)])->setActive(i < level);
}

}  // namespace game
