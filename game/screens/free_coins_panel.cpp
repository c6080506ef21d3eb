/*
 * Builds the offer card with a freeCoinsADpromotion component on its root, which receives the
 * camera, the garage and the price tag. The last two are only stored here, so either may be null
 * at build time. Both buttons are handed back in the result struct and get no callback from this
 * builder.
 */
#include "game/screens/free_coins_panel.h"

#include "engine/core/world.h"
#include "game/shop/free_coins_ad_promotion.h"
#include "game/shop/tweens.h"
#include "game/ui/dialog_card.h"
#include "game/ui/faced_button.h"
#include "game/ui/style.h"

namespace game {

FreeCoinsPanel buildFreeCoinsPanel(const ui::Screen& screen, engine::GameObject* garage,
                                   engine::GameObject* priceTag) {
    using engine::TextAnchor;
    engine::World::BuildScope scope(screen.root.object().world());
    FreeCoinsPanel out;
    ui::Node root = ui::dialogCard(screen, "FreeCoinsMenu", "FREE COINS", {{9.0f, 5.6f}, 2.0f});
    out.root = &root.object();
    auto& panel = root.add<freeCoinsADpromotion>();
    out.panel = &panel;
    panel.uiCamera = screen.camera;
    panel.BIKESelectionMenu = garage;
    panel.pricetag = priceTag;

    ui::text(root, "Offer", "Nothing to download just now", {0.0f, 0.9f, 0.0f},
             style::line(0.4f, style::soft));
    ui::coinIcon(root, "CoinMark", {0.0f, 0.05f, 0.0f}, {0.35f, 0.42f, 20});
    // Centred at -2 and 2 and 3.2 wide, the two buttons leave 0.8 between them; at a width of 4.0
    // they would touch.
    out.download = &ui::facedButton(root, "Download", {-2.0f, -1.55f, 0.3f}, {3.2f, 1.0f},
                                    ui::buttonFaces(style::gold)[0], "DOWNLOAD", {0.42f})
                        .node.object();
    out.back = &ui::facedButton(root, "BACK", {2.0f, -1.55f, 0.3f}, {3.2f, 1.0f},
                                ui::buttonFaces(style::soft)[0], "BACK")
                    .node.object();

    root.add<tweens>().buttonTween = tweens::Tweenbuttons::slideToLeftSide;
    return out;
}

}  // namespace game
