// From the shop to the next race: what a player buys with the pointer is what the race starts with.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/player_bike_control.h"
#include "game/progress/total_coins.h"
#include "game/scenes/scene_list.h"
#include "game/screens/shop_screen.h"
#include "game/shop/tweens.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/pickup_templates.h"
#include "game/templates/sound_objects.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Resets on both ends of its scope. Declared first in the test, it is destroyed last, so the
// closing reset runs once the world and its objects are gone.
struct Statics {
    Statics() { reset(); }
    ~Statics() { reset(); }
    static void reset() {
        resetProcessState();
        TotalCoins::staticInstance.reset();
    }
};

TEST(ShopToRaceTest, TwoNitrousUnitsAndAMagnetLevelShowInTheNextRace) {
    Statics statics;
    testsupport::HeadlessWorld h;
    registerScenes(h.world);
    // Pays for exactly two nitrous units and one magnet level, so the zero balance checked before
    // the race shows that all three presses bought something.
    h.store.setInt("TotalCoins", 1400);

    // The menu's part of it: the shop on a menu screen, opened and used with the pointer.
    const ui::Screen screen = ui::screen(h.world, "MenuUI", {0.0f, 3000.0f, 0.0f}, "Menu Camera");
    engine::GameObject& menu = h.world.createObject("MainMenuScreen", &screen.root.transform());
    buildSoundController(h.world);
    const ShopScreen shop = buildShopScreen(screen, &menu);
    menu.setActive(false);
    shop.root->setActive(true);
    h.seconds(tweens::kSlideSeconds + 0.1);
    // The nitrous button is listed twice for two units; each turn works out the pixel afresh from
    // the button's current position.
    for (engine::GameObject* button : {shop.buyNitrous, shop.buyNitrous, shop.buyMagnet}) {
        const glm::vec3 p = screen.camera->worldToScreenPoint(button->transform().position(),
                                                              engine::Screen::of(h.world).size());
        h.input.feedPointerButton(true, {p.x, p.y});
        h.frames(1);
        h.input.feedPointerButton(false, {p.x, p.y});
        h.frames(1);
    }
    EXPECT_EQ(h.store.getInt("TotalCoins"), 0);

    // The purchases reach the race through h.store, which the menu and the race share in this one
    // world.
    ASSERT_TRUE(h.world.loadScene(kRaceSceneName));
    h.frames(2);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 12.0f) << "10 every race starts with, and the 2 bought";

    playerBIKEControl* bike = h.world.findObjectOfType<playerBIKEControl>();
    ASSERT_NE(bike, nullptr);
    std::vector<double> offs;
    // Only its address matters: it identifies the handler when it is removed.
    int token = 0;
    playerBIKEControl::switchOFFMagnetPower.add(
        &token, [&](const void*, const engine::EventArgs&) { offs.push_back(h.world.time().time); });
    // Made far from the road and handed to the trigger by hand, so the pick-up happens exactly at
    // t0.
    engine::GameObject& magnet = h.world.instantiate(magnetTemplate(), {100.0f, -50.0f, 0.0f});
    const double t0 = h.world.time().time;
    bike->onTriggerEnter(*magnet.getComponent<engine::Collider>());
    // Half a second beyond the expected end, which is magnetPowerTime plus 1 s for the one level
    // bought.
    h.seconds(bike->magnetPowerTime + 1.5);
    // The event is static and the handler refers to locals, so it is removed before an assertion
    // can leave the test.
    playerBIKEControl::switchOFFMagnetPower.remove(&token);
    ASSERT_FALSE(offs.empty());
    // The tolerance is a frame and a half at 60 frames a second, 0.025 s, since the end can only
    // fall on a frame.
    EXPECT_NEAR(offs.front() - t0, bike->magnetPowerTime + 1.0, 1.5 / 60.0) << "one second longer";
}

}  // namespace
}  // namespace game
