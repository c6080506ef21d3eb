/*
 * Assembles the coin shop as a tree of nodes under the menu's screen root and returns pointers to
 * its main parts. buildShopScreen makes the dialog card, puts PurchaseItems on it, then adds two
 * item cards through itemCard and a back button, storing each face, texture list and label in the
 * component on the way. Input is left to PurchaseItems, which reacts to these objects by name.
 */
#include "game/screens/shop_screen.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/shop/purchase_items.h"
#include "game/shop/tweens.h"
#include "game/ui/dialog_card.h"
#include "game/ui/faced_button.h"
#include "game/ui/style.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using engine::TextAnchor;

constexpr glm::vec4 kItemCard = engine::rgb(0x223A66, 0.96f);
constexpr glm::vec4 kNitrousBlue = engine::rgb(0x4CC9F0);
constexpr glm::vec4 kSlot = engine::rgb(0x3A4A6B);
// The 5.8 wide cards at x -3.2 and 3.2 cover -6.1 to -0.3 and 0.3 to 6.1, leaving 0.6 between them
// and 0.5 to each side of the 13.2 wide dialog.
constexpr float kCardX = 3.2f;
constexpr glm::vec2 kBuySize{3.2f, 1.0f};

// One item's card: name, what it does, and its price with a coin.
ui::Node itemCard(ui::Node root, std::string name, float x, std::string title, std::string effect,
                  int price) {
    ui::Node card = ui::panel(root, std::move(name), {x, 0.1f, 0.4f}, {5.8f, 5.6f},
                              engine::Material::createUnlit(kItemCard), 1);
    ui::text(card, "Name", std::move(title), {0.0f, 2.2f, -0.4f}, style::line(0.6f, style::white));
    ui::text(card, "Effect", std::move(effect), {0.0f, 1.5f, -0.4f}, style::line(0.32f, style::soft));
    ui::coinIcon(card, "CoinMark", {-0.6f, -0.95f, -0.4f}, {0.22f, 0.27f, 16});
    // Anchored on its left beside the coin, so a longer price such as 1000 grows away from the
    // coin.
    ui::text(card, "Price", std::to_string(price), {-0.25f, -0.95f, -0.4f},
             style::line(0.5f, style::gold, TextAnchor::MiddleLeft));
    return card;
}

}  // namespace

ShopScreen buildShopScreen(const ui::Screen& screen, engine::GameObject* mainMenu) {
    engine::World& world = screen.root.object().world();
    engine::World::BuildScope scope(world);
    ShopScreen out;
    ui::Node root = ui::dialogCard(screen, "StoreMenu", "STORE", {{13.2f, 9.0f}, 3.8f});
    // An upright phone sees the whole card, scaled to its width.
    ui::fitWidth(root, *screen.camera, 13.6f);
    out.root = &root.object();
    buildWalletLabel(world, &root.transform(), {3.6f, 3.8f, 0.0f}, 0.55f);

    // Added before the item cards because their price labels are made from its NitrousCost and
    // MagnetCost. Its awake checks the button renderers and texture lists, which are filled in
    // further down, so the wiring has to be complete before awake runs.
    auto& shop = root.add<PurchaseItems>();
    out.shop = &shop;
    shop.Cam = screen.camera;
    shop.Storemenu = &root.object();
    shop.mainmenu = mainMenu;

    // Nitrous: the units bought so far, and the button.
    ui::Node nitrous =
        itemCard(root, "NitrousCard", -kCardX, "NITROUS", "+1 nitrous at every start", shop.NitrousCost);
    ui::icon(nitrous, "Canister", {-1.6f, 0.35f, -0.4f},
             engine::Mesh::cylinder(0.3f, 0.9f, 16, engine::Axis::Y, kNitrousBlue));
    ui::text(nitrous, "OwnedCaption", "OWNED", {-0.9f, 0.35f, -0.4f},
             style::line(0.36f, style::soft, TextAnchor::MiddleLeft));
    // Reads 0 only until PurchaseItems::start writes the stored count.
    out.nitrousCount = &ui::text(nitrous, "NitrousCount", "0", {1.6f, 0.35f, -0.4f},
                                 style::line(0.6f, style::white, TextAnchor::MiddleRight));
    shop.NitrousCountTxt = out.nitrousCount;
    shop.BuyNitrousTexture = ui::buttonFaces(style::gold);
    // The name must equal the one PurchaseItems registers its handlers under, since a ray hit is
    // dispatched by name alone.
    const ui::FacedButton buyNitrous = ui::facedButton(nitrous, "BuyNitrous", {0.0f, -2.0f, -0.2f}, kBuySize,
                                                       shop.BuyNitrousTexture[0], "BUY");
    out.buyNitrous = &buyNitrous.node.object();
    shop.BuyNitrousRender = buyNitrous.face;

    // Magnet: four marks for the levels bought, over dim slots.
    ui::Node magnet = itemCard(root, "MagnetCard", kCardX, "MAGNET", "+1 s on every magnet", shop.MagnetCost);
    // Kept in level order, because showMagnetLevel lights the marks from the first one up.
    engine::Ref<engine::GameObject>* marks[] = {&shop.MagnetPower1, &shop.MagnetPower2, &shop.MagnetPower3,
                                                &shop.MagnetPower4};
    for (int i = 0; i < 4; ++i) {
        // Centres run -1.5, -0.5, 0.5, 1.5. Slots 0.8 wide leave gaps of 0.2, and the 0.7 by 0.4
        // mark leaves a 0.05 rim of its slot visible all round.
        const glm::vec3 at{-1.5f + static_cast<float>(i), 0.35f, -0.3f};
        ui::panel(magnet, "Slot", at + glm::vec3(0.0f, 0.0f, 0.05f), {0.8f, 0.5f},
                  engine::Material::createUnlit(kSlot), 2);
        ui::Node mark = ui::panel(magnet, "MagnetPower" + std::to_string(i + 1), at, {0.7f, 0.4f},
                                  engine::Material::createUnlit(style::gold), 3);
        mark.active(false);  // the shop shows the stored level when it starts
        *marks[i] = &mark.object();
        out.magnetMarks[static_cast<size_t>(i)] = &mark.object();
    }
    shop.BuyMagnetTexture = ui::buttonFaces(style::gold);
    const ui::FacedButton buyMagnet =
        ui::facedButton(magnet, "BuyMagnet", {0.0f, -2.0f, -0.2f}, kBuySize, shop.BuyMagnetTexture[0], "BUY");
    out.buyMagnet = &buyMagnet.node.object();
    shop.BuyMagnetRender = buyMagnet.face;

    shop.BackTexture = ui::buttonFaces(style::soft);
    const ui::FacedButton back =
        ui::facedButton(root, "BackBtn", {0.0f, -3.65f, 0.2f}, {3.0f, 0.9f}, shop.BackTexture[0], "BACK");
    out.back = &back.node.object();
    shop.BackRender = back.face;

    // The tween records the resting place at each activation, so the root must already stand there
    // when the shop is opened.
    root.add<tweens>().buttonTween = tweens::Tweenbuttons::bringToTop;
    return out;
}

}  // namespace game
