#include "game/screens/buy_popup.h"

#include "engine/core/world.h"
#include "game/shop/buy_pop_up.h"
#include "game/shop/tweens.h"
#include "game/ui/shop_screen_style.h"

namespace game {

BuyPopup buildBuyPopup(const ui::Screen& screen, engine::GameObject* garage) {
    using namespace shopui;
    engine::World::BuildScope scope(screen.root.object().world());
    BuyPopup out;
    ui::Node root = dialog(screen, "buyPopUp", {8.0f, 5.0f}, "BUY THIS BIKE?", 1.6f);
    out.root = &root.object();
    auto& popUp = root.add<buyPopUP>();
    out.popUp = &popUp;
    popUp.uiCamera = screen.camera;
    popUp.BIKESelectionMenu = garage;

    ui::coinIcon(root, "CoinMark", {-1.0f, 0.3f, 0.0f}, {0.3f, 0.36f, 20});
    out.cost =
        &ui::text(root, "Cost", " 0", {-0.7f, 0.3f, 0.0f}, {0.8f, kGold, engine::TextAnchor::MiddleLeft, 3});
    popUp.costText = out.cost;

    out.yes = &facedButton(root, "YES", {-1.8f, -1.4f, 0.3f}, {3.0f, 1.1f}, buttonFaces(kGold), "YES", 0.6f)
                   .node.object();
    out.no = &facedButton(root, "NO", {1.8f, -1.4f, 0.3f}, {3.0f, 1.1f}, buttonFaces(kSoft), "NO", 0.6f)
                  .node.object();

    root.add<tweens>().buttonTween = tweens::Tweenbuttons::bringToDown;
    return out;
}

}  // namespace game
