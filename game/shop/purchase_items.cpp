#include "game/shop/purchase_items.h"

#include <array>

#include "engine/core/failure.h"
#include "engine/core/log.h"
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

void look(const engine::Ref<engine::MeshRenderer>& renderer, const PurchaseItems::Textures& textures,
          long long index, const char* what) {
    engine::require(renderer.get(), what).material().mainTexture = engine::requireAt(textures, index, what);
}

SoundController& sound() {
    return engine::require(SoundController::Static.get(), "SoundController.Static");
}
TotalCoins& wallet() {
    return engine::require(TotalCoins::staticInstance.get(), "TotalCoins.staticInstance");
}

}  // namespace

void PurchaseItems::start() {
    const auto& store = world().service<engine::KeyValueStore>();
    NitrousCountTxt->text = std::to_string(stored::nitrousCount(store));
    showMagnetLevel(stored::magnetCount(store));
}

void PurchaseItems::update() {
    if (!shop::pointerFree(world())) return;
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerUp()) {
        look(BuyNitrousRender, BuyNitrousTexture, 0, "BuyNitrousTexture");
        look(BuyMagnetRender, BuyMagnetTexture, 0, "BuyMagnetTexture");
        look(BackRender, BackTexture, 0, "BackTexture");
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
                const auto bought =
                    shop::buyOneMore(store, wallet(), keys::NitrousCount, shop::kNitrousCap, NitrousCost);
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
                if (shop::buyOneMore(store, wallet(), keys::MagnetCount, shop::kMagnetCap, MagnetCost) ==
                    shop::Purchase::Bought)
                    showMagnetLevel(stored::magnetCount(store));
            }
        });
    presses_
        .on("BuyNitrous",
            [this] {
                sound().PlayClickSound();
                look(BuyNitrousRender, BuyNitrousTexture, 1, "BuyNitrousTexture");
            })
        .on("BackBtn", [this] { look(BackRender, BackTexture, 1, "BackTexture"); })
        .on("BuyMagnet", [this] {
            sound().PlayClickSound();
            look(BuyMagnetRender, BuyMagnetTexture, 1, "BuyMagnetTexture");
        });
}

void PurchaseItems::back() {
    mainmenu->setActive(true);
    Storemenu->setActive(false);
}

bool PurchaseItems::release(std::string_view name) {
    hitObjName = std::string(name);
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
    for (int i = 0; i < 4; ++i) (*marks[static_cast<size_t>(i)])->setActive(i < level);
}

}  // namespace game
