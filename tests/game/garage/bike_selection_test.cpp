/*
 * Works the classic garage screen with simulated clicks and keys and checks the objects it shows,
 * its texts, the stored coins and the log. ClassicGarage builds the whole scene by hand, as the
 * screen needs its references filled before it starts. The selected bike lives in static indexes
 * shared by two screens, so a test sets those and the stored rows after building the garage and
 * before start(). The last test needs no scene, as it calls a static function.
 */
#include "game/garage/bike_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/garage/bike_selection_panel.h"
#include "game/garage/car_selection_new.h"
#include "game/garage/garage_rig.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/progress_test_world.h"
#include "game/shop/shop_rig.h"

namespace game {
namespace {

// The classic garage on the shop rig's UI camera: its 3D buttons by their hit names, models, texts and
// one stat panel per tag.
class ClassicGarage {
public:
    testing::ShopRig rig;
    BIKESelection* screen = nullptr;
    engine::GameObject* root = nullptr;
    // Two separate texture objects, so that comparing pointers tells a pressed button from a
    // normal one.
    std::shared_ptr<engine::Texture> normal = std::make_shared<engine::Texture>(2, 2);
    std::shared_ptr<engine::Texture> pressed = std::make_shared<engine::Texture>(2, 2);

    ClassicGarage() {
        engine::World& w = rig.h.world;
        root = &w.createObject("bikeSelection");
        screen = &root->addComponent<BIKESelection>();
        screen->uiCamera = rig.camera;
        screen->bikeSelection = root;
        // The order fixes the indexes in buttonRenders: Buy2 is number 5, which the upgrade test
        // relies on.
        const char* names[] = {"next", "previous", "play", "buyBIKE", "Buy1", "Buy2", "Buy3", "back"};
        // Eight buttons, 1.1 apart, run from x = -4 to 3.7, so that each has its own place to be
        // clicked.
        float x = -4.0f;
        for (const char* n : names) {
            engine::GameObject& b = rig.button(n, &root->transform(), {x, -3.0f});
            x += 1.1f;
            b.addComponent<engine::MeshRenderer>();
            screen->buttonRenders.push_back(b.getComponent<engine::MeshRenderer>());
        }
        screen->buttonTexture = {normal, pressed};
        // The position in this list is the bike index, so there have to be six models for indexes
        // 0 to 5.
        for (int i = 0; i < 6; ++i)
            screen->BIKEMeshObjs.push_back(&w.createObject("Model" + std::to_string(i)));
        // These objects share one name and can't be told apart by a lookup, so the tests reach
        // them through the screen's own fields.
        for (auto* o : {&screen->BgMain, &screen->_showcase, &screen->buyButton, &screen->playButton,
                        &screen->buyPopUp, &screen->InAPPMenu, &screen->loadingLevelObj, &screen->mainmenu,
                        &screen->priceTag, &screen->bg, &screen->menuObj})
            *o = &w.createObject("Held");
        // Switched off at the start, so that finding one on later proves that the screen opened
        // it.
        for (auto* o : {&screen->buyPopUp, &screen->InAPPMenu, &screen->loadingLevelObj, &screen->mainmenu,
                        &screen->menuObj, &screen->BgMain})
            (*o)->setActive(false);
        screen->Buybuttons = {&w.createObject("UpgradeButtons")};
        for (auto* t : {&screen->BIKESpeedDisplayText, &screen->BIKEPriceDisplayText, &screen->headingText,
                        &screen->cash1, &screen->cash2, &screen->cash3})
            *t = &w.createObject("Text").addComponent<engine::TextMesh>();
        const char* tags[] = {"SpeedSlider", "BrakeSlider", "HandlingSlider"};
        for (const char* tag : tags) {
            // The name equals the tag, which lets a test fetch a panel with named().
            engine::GameObject& display = w.createObject(tag);
            display.setTag(tag);
            auto& panel = display.addComponent<BikeSelectionPanel>();
            panel.green = &w.createObject("g", &display.transform());
            panel.yellow = &w.createObject("y", &display.transform());
            panel.red = &w.createObject("r", &display.transform());
        }
    }
    void start() { rig.startScreens(); }
    // The result of the lookup is dereferenced at once, so the name has to exist in the world.
    engine::GameObject& named(const std::string& n) { return *rig.h.world.find(n); }
    void click(const std::string& n) { rig.click(named(n)); }
    bool on(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
};

TEST(ClassicGarage, NextWrapsToBikeZeroAndSetsBothSelections) {
    ClassicGarage g;
    // Both selections start on the last bike, so that next has to wrap from 5 to 0 and write the
    // two indexes.
    BIKESelection::BIKEIndex = 5;
    CarSelectionNew::CarIndex = 5;
    g.start();
    EXPECT_TRUE(g.screen->BIKEMeshObjs[5]->activeSelf());
    g.click("next");
    EXPECT_EQ(BIKESelection::BIKEIndex, 0);
    EXPECT_EQ(CarSelectionNew::CarIndex, 0);
    EXPECT_TRUE(g.rig.h.log.contains("BIKEIndex : 0"));
    EXPECT_TRUE(g.rig.h.log.contains("mouse hit on next"));
    EXPECT_EQ(g.screen->headingText->text, "MODEL : Velor-x ");
    EXPECT_EQ(g.screen->BIKESpeedDisplayText->text, "Top speed : 120 kmh");
    // Wraps the other way, from 0 to 5. That bike is not owned, so the buy button and the price
    // tag show and the upgrade buttons are hidden.
    g.click("previous");
    EXPECT_EQ(CarSelectionNew::CarIndex, 5);
    EXPECT_EQ(g.screen->BIKEPriceDisplayText->text, "6500 ");
    EXPECT_TRUE(g.on(g.screen->buyButton));
    EXPECT_FALSE(g.on(g.screen->Buybuttons[0]));
    EXPECT_TRUE(g.on(g.screen->priceTag));
}

TEST(ClassicGarage, BuyOpensThePopUpOrTheCoinPacks) {
    // Bike 2 costs 4500 on this screen: the first balance pays exactly and the second is one coin
    // short.
    for (int coins : {4500, 4499}) {
        ClassicGarage g;
        g.rig.h.store.setInt("TotalCoins", coins);
        BIKESelection::BIKEIndex = 2;
        g.start();
        g.click("buyBIKE");
        EXPECT_EQ(g.on(g.screen->buyPopUp), coins == 4500);
        EXPECT_EQ(g.on(g.screen->InAPPMenu), coins != 4500);
        // The cost is static and the first pass leaves 4500 in it, so it has to be back at 0 by
        // the time the second pass is checked. The click itself takes no coins in either pass.
        EXPECT_EQ(buyPopUP::BIKECost, coins == 4500 ? 4500 : 0);
        EXPECT_EQ(g.rig.balance(), coins);
    }
}

TEST(ClassicGarage, UpgradeButtonsStepOneStatAndRefreshItsBarsAndPrices) {
    ClassicGarage g;
    // The tables are written first and marked as written by the startup row, and only then is the
    // brake row replaced. In the other order the defaults would overwrite it.
    BikeConfiguration(g.rig.h.store).Initialization();
    g.rig.h.store.setInt("startup", 1);
    g.rig.h.store.setString("BikeBrake1", "0.4|0.4|0.4");  // brake already at its maximum
    g.rig.h.store.setInt("TotalCoins", 5000);
    g.start();
    // Press and release are sent apart, because the pressed texture can only be seen while the
    // button is held.
    g.rig.press(g.rig.pixelOf(g.named("Buy2")));
    EXPECT_EQ(g.screen->buttonRenders[5]->material().mainTexture, g.pressed);
    g.rig.release(g.rig.pixelOf(g.named("Buy2")));
    // The brake has no step left, so the click costs nothing and its price stays at 1000.
    EXPECT_EQ(g.rig.balance(), 5000);
    EXPECT_EQ(g.screen->cash2->text, "1000");
    // One speed step costs 1000, leaving 4000, and the next one is priced at 2000. The green bar
    // grows from the default 0.3 to 0.4.
    g.click("Buy1");
    EXPECT_TRUE(g.rig.h.log.contains("here"));
    EXPECT_EQ(g.rig.balance(), 4000);
    EXPECT_EQ(g.screen->cash1->text, "2000");
    EXPECT_EQ(g.named("SpeedSlider").getComponent<BikeSelectionPanel>()->green->transform().localScale().x,
              0.4f);
}

TEST(ClassicGarage, LeavingByPlayBackAndEscape) {
    {
        // Each way out gets a garage of its own, because leaving switches the root off and a
        // second exit could not be tried on the same one.
        ClassicGarage g;
        g.start();
        g.click("play");
        EXPECT_TRUE(g.on(g.screen->loadingLevelObj));
        EXPECT_TRUE(g.on(g.screen->BgMain));
        EXPECT_FALSE(g.root->activeSelf());
        EXPECT_FALSE(g.on(g.screen->_showcase));
    }
    {
        ClassicGarage g;
        g.start();
        g.click("back");
        EXPECT_TRUE(g.on(g.screen->mainmenu));
        EXPECT_FALSE(g.root->activeSelf());
    }
    {
        ClassicGarage g;
        g.start();
        // Escape opens menuObj, whereas the back button above opens mainmenu.
        testing::tapKey(g.rig.h, engine::Key::Escape);
        EXPECT_TRUE(g.on(g.screen->menuObj));
        EXPECT_FALSE(g.root->activeSelf());
    }
}

TEST(ClassicGarage, BackgroundFitsTheAspectRatio) {
    const struct {
        float aspect;
        // An empty value means that no scale is given for that aspect. 1.334 still counts as 4:3,
        // being within 0.001 of it, while 1.4 lies too far from both 4:3 and 3:2 to match.
        std::optional<glm::vec3> scale;
    } cases[] = {{4.0f / 3.0f, glm::vec3(11, 8, 8)},
                 {1.5f, glm::vec3(12, 8, 8)},
                 {1.334f, glm::vec3(11, 8, 8)},
                 {16.0f / 9.0f, std::nullopt},
                 {1.4f, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(BIKESelection::backgroundScaleFor(c.aspect), c.scale) << c.aspect;
}

}  // namespace
}  // namespace game
