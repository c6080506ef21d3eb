/*
 * Builds the dialog that asks whether to buy a bike: a card with a coin, the price and two
 * answers. The buyPopUP component on the card's root gets the camera, the garage and the price
 * label, and the struct returns the same objects to the caller.
 */
#include "game/screens/buy_popup.h"

#include "engine/core/world.h"
#include "game/shop/buy_pop_up.h"
#include "game/shop/tweens.h"
#include "game/ui/dialog_card.h"
#include "game/ui/faced_button.h"
#include "game/ui/style.h"

namespace game {

BuyPopup buildBuyPopup(const ui::Screen& screen, engine::GameObject* garage) {
    engine::World::BuildScope scope(screen.root.object().world());
    BuyPopup out;
    ui::Node root = ui::dialogCard(screen, "buyPopUp", "BUY THIS BIKE?", {{8.0f, 5.0f}, 1.6f});
    out.root = &root.object();
    auto& popUp = root.add<buyPopUP>();
    out.popUp = &popUp;
    popUp.uiCamera = screen.camera;
    // Taken as given, so a null garage has to be replaced here before the pop-up is answered.
    popUp.BIKESelectionMenu = garage;

    ui::coinIcon(root, "CoinMark", {-1.0f, 0.3f, 0.0f}, {0.3f, 0.36f, 20});
    // Left-anchored beside the coin, so a longer price extends to the right.
    out.cost = &ui::text(root, "Cost", " 0", {-0.7f, 0.3f, 0.0f},
                         style::line(0.8f, style::gold, engine::TextAnchor::MiddleLeft));
    popUp.costText = out.cost;

    out.yes = &ui::facedButton(root, "YES", {-1.8f, -1.4f, 0.3f}, {3.0f, 1.1f},
                               ui::buttonFaces(style::gold)[0], "YES", {0.6f})
                   .node.object();
    out.no = &ui::facedButton(root, "NO", {1.8f, -1.4f, 0.3f}, {3.0f, 1.1f}, ui::buttonFaces(style::soft)[0],
                              "NO", {0.6f})
                  .node.object();

    root.add<tweens>().buttonTween = tweens::Tweenbuttons::bringToDown;
    return out;
}

}  // namespace game
