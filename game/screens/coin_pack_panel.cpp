/*
 * Assembles the pack dialog in one pass: a card, an InappPurchases component on the card's root,
 * then the pack buttons, a hidden note and BACK as children. The component receives the camera,
 * the garage and the note, and the result struct hands the built objects to the caller as plain
 * pointers. No button gets a callback here.
 */
#include "game/screens/coin_pack_panel.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/shop/inapp_purchases.h"
#include "game/shop/tweens.h"
#include "game/ui/dialog_card.h"
#include "game/ui/faced_button.h"
#include "game/ui/style.h"

namespace game {

CoinPackPanel buildCoinPackPanel(const ui::Screen& screen, engine::GameObject* garage) {
    using engine::TextAnchor;
    engine::World::BuildScope scope(screen.root.object().world());
    CoinPackPanel out;
    ui::Node root = ui::dialogCard(screen, "InAppMenu", "NOT ENOUGH COINS", {{11.0f, 7.0f}, 2.7f});
    out.root = &root.object();
    auto& panel = root.add<InappPurchases>();
    out.panel = &panel;
    panel.uiCamera = screen.camera;
    panel.bikeSelectionMenu = garage;

    ui::text(root, "Hint", "Coin packs", {0.0f, 1.8f, 0.0f}, style::line(0.4f, style::soft));
    const char* sizes[] = {"SMALL PACK", "MEDIUM PACK", "LARGE PACK"};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -3.4, 0 and 3.4, so buttons 3.0 wide stay 0.4 apart. Names count from 1
        // but the arrays from 0: i = 2 gives buy3 and LARGE PACK.
        const float x = -3.4f + 3.4f * static_cast<float>(i);
        ui::Node pack = ui::facedButton(root, "buy" + std::to_string(i + 1), {x, 0.4f, 0.3f}, {3.0f, 1.7f},
                                        ui::buttonFaces(style::gold)[0], sizes[i], {0.38f})
                            .node;
        ui::coinIcon(pack, "CoinMark", {0.0f, 0.4f, -0.2f}, {0.16f, 0.2f, 16});
        out.packs[static_cast<size_t>(i)] = &pack.object();
    }

    // Spans y -1.6 to -0.8, between the packs' lower edge at -0.45 and BACK's upper edge at -2.1,
    // so showing it covers no button.
    ui::Node note = ui::panel(root, "UnavailableNote", {0.0f, -1.2f, 0.1f}, {8.4f, 0.8f},
                              engine::Material::createUnlit(style::alert), 2);
    ui::text(note, "Text", "Coin packs are not available", {0.0f, 0.0f, -0.1f},
             style::line(0.42f, style::white));
    note.active(false);
    out.unavailableNote = &note.object();
    panel.unavailableNote = &note.object();

    out.back = &ui::facedButton(root, "BACK", {0.0f, -2.55f, 0.3f}, {3.0f, 0.9f},
                                ui::buttonFaces(style::soft)[0], "BACK")
                    .node.object();

    root.add<tweens>().buttonTween = tweens::Tweenbuttons::slideToRightSide;
    return out;
}

}  // namespace game
