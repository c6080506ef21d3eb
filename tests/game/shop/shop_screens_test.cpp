// The shop screen and the classic garage's dialogs as their builders make them: every button reached
// through the menu camera with the pointer, after each screen's entrance.
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/garage/bike_selection.h"
#include "game/hud/sound_controller.h"
#include "game/progress/total_coins.h"
#include "game/screens/buy_popup.h"
#include "game/screens/coin_pack_panel.h"
#include "game/screens/free_coins_panel.h"
#include "game/screens/shop_screen.h"
#include "game/shop/buy_pop_up.h"
#include "game/shop/purchase_items.h"
#include "game/shop/tweens.h"
#include "game/state/run_state.h"
#include "game/templates/sound_objects.h"
#include "game/ui/wallet_label.h"
#include "support/headless_world.h"

namespace game {
namespace {

// One menu screen with two bare roots, menu and garage, for the built screens to return to.
// Members initialise in the order declared and use those above them: screen needs h.world, and
// both roots hang under screen.root, so they must not be reordered.
struct MenuScreens {
    testsupport::HeadlessWorld h;
    ui::Screen screen = ui::screen(h.world, "MenuUI", {0.0f, 3000.0f, 0.0f}, "Menu Camera");
    engine::GameObject& menu = h.world.createObject("MainMenuScreen", &screen.root.transform());
    engine::GameObject& garage = h.world.createObject("BIKESelection", &screen.root.transform());

    // Runs after the members exist, so the reset comes after the screen is built but before the
    // sound service and anything a test sets.
    MenuScreens() {
        resetProcessState();
        buildSoundController(h.world).controller->BgSoundsObj->setActive(false);
        garage.setActive(false);
    }
    // The body runs before the members are destroyed, so the world still exists during this reset.
    ~MenuScreens() { resetProcessState(); }
    // Showing the root starts its entrance; the wait goes 0.1 s past the slide so that presses
    // meet buttons at rest.
    void open(engine::GameObject& root) {
        root.setActive(true);
        h.seconds(tweens::kSlideSeconds + 0.1);  // the entrance is over
    }
    // Projects the object's position to a pixel and presses there, so whatever lies on top would
    // take the press. The assertion leaves only this helper: the test itself carries on after an
    // off-screen button.
    void click(engine::GameObject& g) {
        const glm::vec3 p =
            screen.camera->worldToScreenPoint(g.transform().position(), engine::Screen::of(h.world).size());
        const glm::vec2 size = engine::Screen::of(h.world).size();
        ASSERT_TRUE(p.x > 0 && p.y > 0 && p.x < size.x && p.y < size.y) << g.name() << " is off screen";
        // Down and up get a frame each, so the world sees two separate pointer states.
        h.input.feedPointerButton(true, {p.x, p.y});
        h.frames(1);
        h.input.feedPointerButton(false, {p.x, p.y});
        h.frames(1);
    }
    int balance() { return h.store.getInt("TotalCoins"); }
};

TEST(ShopScreenTest, BuysNitrousAndAMagnetLevelThenGoesBack) {
    MenuScreens m;
    // Exactly the price of two nitrous units and the first magnet level together, which is why the
    // balance must end at 0.
    m.h.store.setInt("TotalCoins", 1400);
    const ShopScreen shop = buildShopScreen(m.screen, &m.menu);
    // Hidden by hand, so that finding it active at the end proves that the back button reopened
    // it.
    m.menu.setActive(false);
    EXPECT_FALSE(shop.root->activeSelf()) << "built closed";
    m.open(*shop.root);
    EXPECT_EQ(shop.nitrousCount->text, "0");
    for (auto* mark : shop.magnetMarks) EXPECT_FALSE(mark->activeSelf());

    m.click(*shop.buyNitrous);
    m.click(*shop.buyNitrous);
    m.click(*shop.buyMagnet);
    EXPECT_EQ(shop.nitrousCount->text, "2");
    EXPECT_EQ(m.h.store.getInt("NitrousCount"), 2);
    EXPECT_EQ(m.h.store.getInt("MagnetCount"), 1);
    EXPECT_TRUE(shop.magnetMarks[0]->activeSelf());
    EXPECT_FALSE(shop.magnetMarks[1]->activeSelf());
    EXPECT_EQ(m.balance(), 0);
    EXPECT_EQ(TotalCoins::staticInstance->coinsTxt->text, "0") << "the shop's own wallet shows the balance";

    m.click(*shop.back);
    EXPECT_FALSE(shop.root->activeSelf());
    EXPECT_TRUE(m.menu.activeSelf());
}

TEST(ShopScreenTest, DialogsAnswerThroughTheMenuCamera) {
    MenuScreens m;
    m.h.store.setInt("TotalCoins", 4500);
    buildWalletLabel(m.h.world, &m.screen.root.transform(), {5.0f, 4.0f, 0.0f});  // the garage's, in the game
    engine::GameObject& priceTag = m.h.world.createObject("PriceTag", &m.screen.root.transform());
    priceTag.setActive(false);
    const BuyPopup popUp = buildBuyPopup(m.screen, &m.garage);
    const CoinPackPanel packs = buildCoinPackPanel(m.screen, &m.garage);
    const FreeCoinsPanel free = buildFreeCoinsPanel(m.screen, &m.garage, &priceTag);
    m.h.frames(1);

    // Stands for what the garage sets before it opens the pop-up. Both values must be in place
    // before the root is shown, as the cost label and the purchase depend on them.
    BIKESelection::BIKEIndex = 2;
    buyPopUP::BIKECost = 4500;
    m.open(*popUp.root);
    EXPECT_EQ(popUp.cost->text, " 4500");
    m.click(*popUp.yes);
    EXPECT_EQ(m.h.store.getInt("isBIKE2Purchased"), 1);
    EXPECT_EQ(m.balance(), 0);
    EXPECT_TRUE(m.garage.activeSelf());
    EXPECT_FALSE(popUp.root->activeSelf());

    // "YES" has just brought the garage back; unless it is hidden again, the check after the next
    // back press would pass whatever that press did.
    m.garage.setActive(false);
    m.open(*packs.root);
    // Packs count from 0 but are logged from 1, so packs[1] gives "Buy 2". The press only shows
    // the note and adds no coins.
    m.click(*packs.packs[1]);
    EXPECT_TRUE(m.h.log.contains("Clicked on Buy 2"));
    EXPECT_TRUE(packs.unavailableNote->activeInHierarchy());
    EXPECT_EQ(m.balance(), 0);
    m.click(*packs.back);
    EXPECT_FALSE(packs.root->activeSelf());
    EXPECT_TRUE(m.garage.activeSelf());

    m.garage.setActive(false);
    // A bike with a price, so closing the panel must show the tag, which has been inactive since
    // it was made.
    BIKESelection::BIKEIndex = 3;
    m.open(*free.root);
    m.click(*free.download);
    EXPECT_TRUE(free.root->activeSelf());
    m.click(*free.back);
    EXPECT_FALSE(free.root->activeSelf());
    EXPECT_TRUE(m.garage.activeSelf());
    EXPECT_TRUE(priceTag.activeSelf());
}

}  // namespace
}  // namespace game
