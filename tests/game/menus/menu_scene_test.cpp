// The menu scene as a player uses it: every step a pointer press where the screen's camera shows the
// button (or a key), on the real "MainMenu" scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "game/garage/bike_selection.h"
#include "game/garage/car_selection_new.h"
#include "game/menus/level_selection.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/bike_move.h"
#include "game/player/player_bike_control.h"
#include "game/player/whele_rotation.h"
#include "game/progress/total_coins.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"
#include "game/templates/pickup_templates.h"

namespace game {
namespace {

using testsupport::active;
using testsupport::MenuRig;

// Plays whole visits to the menu scene: each test seeds the store if it needs coins, loads the
// scene into a rig, clicks buttons by name and checks which panels are active, what the store
// holds and, for some, what the race starts with. Clicks on the classic garage's own buttons pass
// the camera looked up here, since that screen is seen through it, while the other clicks leave
// the camera to the rig. The lookup gives null when the object is absent, so callers assert on it
// first. Selection and mode live in statics that both garages and the race share.
engine::Camera* classicCamera(const MenuRig& rig) {
    engine::GameObject* g = rig.object("Classic Garage Camera");
    return g ? g->getComponent<engine::Camera>() : nullptr;
}

// Counts scene loads from its construction on. The handler is registered under this object's
// address and captures it, so the destructor has to remove it, and the world must outlive the
// counter; declaring it after the rig ensures that.
struct SceneCount {
    engine::World& world;
    int loads = 0;
    explicit SceneCount(engine::World& w) : world(w) {
        world.sceneLoaded.add(this, [this](engine::World*, const engine::EventArgs&) { ++loads; });
    }
    ~SceneCount() { world.sceneLoaded.remove(this); }
};

TEST(MenuScene, ShopPurchasesMadeWithThePointerShowInTheNextRace) {
    MenuRig rig;
    // Exactly the price of two nitrous and one magnet together, so the balance must end at 0.
    rig.h.store.setInt("TotalCoins", 1400);
    rig.load(kMainMenuSceneName);
    rig.click("Store");
    ASSERT_TRUE(active(rig, "StoreMenu"));
    for (const char* button : {"BuyNitrous", "BuyNitrous", "BuyMagnet"}) rig.click(button);
    EXPECT_EQ(rig.h.store.getInt("TotalCoins"), 0);
    EXPECT_EQ(rig.h.store.getInt("NitrousCount"), 2);
    EXPECT_EQ(rig.h.store.getInt("MagnetCount"), 1);
    rig.click("BackBtn");
    ASSERT_TRUE(active(rig, "MainMenuPanel"));

    rig.click("Play");
    rig.click("StartBtn");
    rig.click("OneWay");
    ASSERT_TRUE(rig.h.until([&] { return rig.sceneName() == kRaceSceneName; }, 600));
    rig.h.frames(2);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 12.0f) << "10 every race starts with, and the 2 bought";

    playerBIKEControl* bike = rig.h.world.findObjectOfType<playerBIKEControl>();
    ASSERT_NE(bike, nullptr);
    std::vector<double> offs;
    // Only its address matters, as the key under which the handler is added and later removed.
    int token = 0;
    playerBIKEControl::switchOFFMagnetPower.add(
        &token, [&](const void*, const engine::EventArgs&) { offs.push_back(rig.h.world.time().time); });
    // Placed far off and handed to the trigger handler directly, so the moment of pickup is known
    // and does not depend on the bike riding into it.
    engine::GameObject& magnet = rig.h.world.instantiate(magnetTemplate(), {100.0f, -50.0f, 0.0f});
    const double t0 = rig.h.world.time().time;
    bike->onTriggerEnter(*magnet.getComponent<engine::Collider>());
    // Runs half a second past the expected switch-off at magnetPowerTime + 1.0, so a late event is
    // still recorded and fails on its time.
    rig.h.seconds(bike->magnetPowerTime + 1.5);
    // The event is static and the handler refers to locals of this test, so it must be gone before
    // they are.
    playerBIKEControl::switchOFFMagnetPower.remove(&token);
    ASSERT_FALSE(offs.empty());
    // The extra second comes from the one magnet bought. The tolerance is one and a half frames,
    // 0.025 s at 60 frames a second.
    EXPECT_NEAR(offs.front() - t0, bike->magnetPowerTime + 1.0, 1.5 / 60.0) << "one second longer";
}

TEST(MenuScene, ABikeBoughtInTheClassicGarageIsOwnedInTheGarage) {
    MenuRig rig;
    // Enough for bike 1 at 3000 but not for bike 2 afterwards: 5000 - 3000 leaves 2000, short of
    // 4500.
    rig.h.store.setInt("TotalCoins", 5000);
    rig.load(kMainMenuSceneName);
    // A look into the garage first: its wallet starts there, showing 5000.
    rig.click("Play");
    ASSERT_TRUE(active(rig, "CarSelectionPanel"));
    rig.tap(engine::Key::Backspace);
    ASSERT_TRUE(active(rig, "MainMenuPanel"));
    rig.click("ClassicGarage");
    ASSERT_TRUE(active(rig, "BIKESelection"));
    EXPECT_FALSE(active(rig, "MainMenuPanel"));
    engine::Camera* camera = classicCamera(rig);
    ASSERT_NE(camera, nullptr);

    rig.click("next", camera);
    ASSERT_EQ(BIKESelection::BIKEIndex, 1);
    EXPECT_EQ(CarSelectionNew::CarIndex, 1) << "one selection for both garages";
    rig.click("buyBIKE", camera);
    ASSERT_TRUE(active(rig, "buyPopUp"));
    rig.click("YES", camera);
    EXPECT_EQ(rig.h.store.getInt("isBIKE1Purchased"), 1);
    EXPECT_EQ(rig.h.store.getInt("TotalCoins"), 2000);
    ASSERT_TRUE(active(rig, "BIKESelection"));
    EXPECT_TRUE(active(rig, "play"));

    rig.click("back", camera);
    ASSERT_TRUE(active(rig, "MainMenuPanel"));
    rig.click("Play");
    ASSERT_TRUE(active(rig, "CarSelectionPanel"));
    // The classic garage made the purchase and selected bike 1, so this garage must take both the
    // ownership and the index from there to offer a start instead of a sale.
    EXPECT_TRUE(active(rig, "StartBtn")) << "bike 1 is owned here too";
    EXPECT_FALSE(active(rig, "BuyBtn"));
    // The garage's own wallet started before the classic garage's, and shows the balance after its
    // purchase all the same.
    rig.h.frames(1);
    for (const TotalCoins* wallet : rig.h.world.findObjectsOfType<TotalCoins>())
        EXPECT_EQ(wallet->coinsTxt->text, "2000");
    // The loop above passes without checking anything if there is no wallet, so this makes sure
    // there was one.
    EXPECT_FALSE(rig.h.world.findObjectsOfType<TotalCoins>().empty());

    // Back to the classic garage: its bikes are on show again, and a bike too dear meets the coin packs.
    rig.tap(engine::Key::Backspace);
    rig.click("ClassicGarage");
    EXPECT_TRUE(active(rig, "_showcase"));
    // The selection is still at 1 from the purchase, so a single step reaches bike 2.
    rig.click("next", camera);  // bike 2, 4500
    rig.click("buyBIKE", camera);
    EXPECT_TRUE(active(rig, "InAppMenu"));
    EXPECT_EQ(rig.h.store.getInt("TotalCoins"), 2000);
}

TEST(MenuScene, ClassicGarageKeysAndItsPlayButtonLoadTheRaceOnceInTheChosenMode) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    // Looked up once while the garage is still closed, and used for each later opening.
    engine::Camera* camera = classicCamera(rig);
    ASSERT_NE(camera, nullptr);

    // Backspace closes a dialog before the garage, Escape leaves the garage without quitting.
    rig.click("ClassicGarage");
    rig.click("FreeCoins", camera);
    ASSERT_TRUE(active(rig, "FreeCoinsMenu"));
    rig.tap(engine::Key::Backspace);
    EXPECT_FALSE(active(rig, "FreeCoinsMenu"));
    ASSERT_TRUE(active(rig, "BIKESelection"));
    rig.tap(engine::Key::Backspace);
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
    EXPECT_FALSE(active(rig, "BIKESelection"));
    rig.click("ClassicGarage");
    // The same key on the main menu quits the game, hence the check on quitRequested below.
    rig.tap(engine::Key::Escape);
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
    EXPECT_FALSE(rig.h.world.quitRequested());

    // Set directly in the static that the race reads; the play button goes straight to loading,
    // and the value must come through unchanged.
    levelSelection::trafficMode = 1;  // chosen on an earlier visit of the traffic-mode panel
    rig.click("ClassicGarage");
    // Created after the menu scene has loaded, so the race is the first load it can count.
    SceneCount count(rig.h.world);
    rig.click("play", camera);
    EXPECT_TRUE(active(rig, "LoadingLevel"));
    EXPECT_TRUE(active(rig, "BgMain"));
    EXPECT_FALSE(active(rig, "BIKESelection"));
    ASSERT_TRUE(rig.h.until([&] { return rig.sceneName() == kRaceSceneName; }, 600));
    // Another 60 frames give a second, unwanted load time to show up in the count.
    rig.h.frames(60);
    EXPECT_EQ(count.loads, 1);
    EXPECT_EQ(levelSelection::trafficMode, 1);
}

TEST(MenuScene, BackspaceClosesAnOpenGarageDialogBeforeLeavingTheGarage) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    rig.click("Play");
    rig.click("NextBtn");
    rig.click("BuyBtn");  // no coins for bike 1
    ASSERT_TRUE(active(rig, "InsuffCashPanel"));
    // Tried while the dialog is open, where Enter must not reach the garage's start action behind
    // it.
    rig.tap(engine::Key::Return);
    EXPECT_FALSE(active(rig, "TrafficModeSelection")) << "Enter does not start past an open dialog";
    rig.tap(engine::Key::Backspace);
    EXPECT_FALSE(active(rig, "InsuffCashPanel"));
    EXPECT_TRUE(active(rig, "CarSelectionPanel"));
    // The first Backspace was spent on the dialog, so it takes this second one to leave the
    // garage.
    rig.tap(engine::Key::Backspace);
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
}

TEST(MenuScene, TheShowroomBikeRidesDownIntoTheGarageOnEveryOpeningWithTheGaugeReadingItsDescent) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    engine::GameObject* bike = nullptr;
    for (const auto& o : rig.h.world.objects())
        if (o->getComponent<BikeMove>()) bike = o.get();
    ASSERT_NE(bike, nullptr);
    engine::GameObject* needle = rig.object("Needle");
    ASSERT_NE(needle, nullptr);
    // Both spots are copied as world positions before the garage opens and serve for both
    // openings.
    const glm::vec3 entry = rig.object("EntryPoint")->transform().position();
    const glm::vec3 last = rig.object("FinalSpot")->transform().position();
    // The first round leaves the bike at FinalSpot, so the second shows that opening the garage
    // puts it back at EntryPoint.
    for (int opening = 0; opening < 2; ++opening) {
        rig.click("Play");
        ASSERT_TRUE(active(rig, "CarSelectionPanel"));
        EXPECT_LT(glm::distance(bike->transform().position(), entry), 1.0f) << "opening " << opening;
        rig.h.seconds(1.5);  // on the hill
        const float tilt = engine::Transform::toEuler(needle->transform().localRotation()).z;
        // Angles above 180 are folded to negative ones before comparing: 350 becomes -10 and
        // passes, where the raw 350 would not.
        EXPECT_LT(tilt > 180.0f ? tilt - 360.0f : tilt, -5.0f) << "the needle reads the way down";
        rig.h.seconds(3.0);
        EXPECT_LT(glm::distance(bike->transform().position(), last), 1e-3f) << "opening " << opening;
        const float rest = engine::Transform::toEuler(needle->transform().localRotation()).z;
        // The same folding keeps a needle just below level near zero, so 359.8 reads as -0.2 and
        // is within the half degree.
        EXPECT_NEAR(rest > 180.0f ? rest - 360.0f : rest, 0.0f, 0.5f) << "level at rest";
        rig.tap(engine::Key::Backspace);
        ASSERT_TRUE(active(rig, "MainMenuPanel"));
    }
}

TEST(MenuScene, TheWheelsOfTheBikeOnShowTurnInBothGarages) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    // Counts the wheels under the given screen that turn within ten frames. It notes each wheel's
    // rotation, runs the frames and compares, so the screen must already be open when it is
    // called.
    const auto turningWheels = [&](std::string_view screen) {
        const engine::Transform& root = rig.object(screen)->transform();
        std::vector<std::pair<engine::Transform*, glm::quat>> wheels;
        // Inactive wheels belong to bikes not on show and are left out. So are those under
        // GarageShowroom, whose bike is a separate one and would raise the count above two.
        for (const auto& o : rig.h.world.objects())
            if (o->getComponent<WheleRotation>() && o->activeInHierarchy() &&
                o->transform().isChildOf(root) &&
                !o->transform().isChildOf(rig.object("GarageShowroom")->transform()))
                wheels.emplace_back(&o->transform(), o->transform().localRotation());
        rig.h.frames(10);
        int turned = 0;
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // below 0.999 means a turn of more than about 5 degrees. The absolute value is needed
        // because q and -q are the same rotation.
        for (const auto& [t, before] : wheels)
            turned += std::abs(glm::dot(t->localRotation(), before)) < 0.999f;
        return turned;
    };
    rig.click("Play");
    EXPECT_EQ(turningWheels("CarSelectionPanel"), 2) << "the front and back wheel of the bike on show";
    rig.tap(engine::Key::Backspace);
    rig.click("ClassicGarage");
    EXPECT_EQ(turningWheels("BIKESelection"), 2);
}

}  // namespace
}  // namespace game
