/*
 * Checks a coin's life: flying to the bike, being absorbed, growing its pickup box under the
 * magnet and vanishing when the run ends. The coins react to statics and events of
 * playerBIKEControl, so the tests set the published position, set the multiplier and raise the
 * events by hand instead of riding a bike. An absorbed coin feeds the shared nitrous charge,
 * refreshes the HUD counter and plays the sound service's source, and the race rig supplies both
 * ends. Setting moveToPlayer starts the flight.
 */
#include "game/pickups/coin_control.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/hud/sound_controller.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/player_bike_control.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

// Coins in the race rig (its HUD holds the nitrous counter, its sound service the coin source); the
// bike is only its published position, which the tests move themselves.
struct CoinTest : ::testing::Test {
    testsupport::RaceRig rig;
    // Declared after rig because it binds to the rig's world, and members are initialised in the
    // order of declaration.
    engine::World& world = rig.h.world;

    CoinTest() {
        rig.sound->BgSoundsObj->setActive(false);
        rig.h.frames(1);
    }
    // The collider is added before coinControl and nobody hands it over, so the component has to
    // find its box on its own object. The box size given here is the one a coin must return to
    // after the magnet.
    coinControl& coin(const glm::vec3& at, const glm::vec3& box = glm::vec3(1.6f)) {
        engine::GameObject& g = world.createObject("Coin");
        g.setTag("coin");
        g.transform().setPosition(at);
        g.addComponent<engine::BoxCollider>(box).setIsTrigger(true);
        return g.addComponent<coinControl>();
    }
    bool coinSoundPlaying() {
        return rig.sound->gameObject().getComponent<engine::AudioSource>()->isPlaying();
    }
    std::string counter() { return rig.hudObjects.nitrous->countDown->text; }
};

// The step is 2 times the multiplier per frame, with no frame time in it: at 1.8 a coin goes from
// 20 to 20 - 3.6 = 16.4. That is why a time scale of 0 still gives 18.
TEST_F(CoinTest, AFlyingCoinStepsTwoUnitsAFrameTimesTheMultiplierEvenWhilePaused) {
    struct Case {
        float multiplier;
        double timeScale;
        float zAfterOneFrame;
    };
    for (const Case& c :
         {Case{1.0f, 1.0, 18.0f}, Case{1.8f, 1.0, 16.4f}, Case{2.0f, 1.0, 16.0f}, Case{1.0f, 0.0, 18.0f}}) {
        playerBIKEControl::thisPosition = glm::vec3(0.0f);
        playerBIKEControl::isDoubleSpeed = c.multiplier;
        world.setTimeScale(c.timeScale);
        coinControl& cc = coin({0.0f, 0.0f, 20.0f});
        cc.moveToPlayer = true;
        rig.h.frames(1);
        EXPECT_NEAR(cc.transform().position().z, c.zAfterOneFrame, 1e-4f)
            << c.multiplier << " " << c.timeScale;
        // Removes the coin so that the next case starts with only its own.
        world.destroy(cc.gameObject());
    }
}

// Reaching the bike isn't enough: a coin is absorbed once the bike's z has passed it. At equal
// positions it stays alive, still flagged as flying, and adds no charge.
TEST_F(CoinTest, ACoinThatReachesTheBikeWaitsThereUntilTheBikeMovesOnThenIsAbsorbed) {
    playerBIKEControl::thisPosition = {0.0f, 0.0f, 0.0f};
    NitrousIndicator::NitrousCount = 99.9f;
    coinControl& cc = coin({0.0f, 0.0f, 3.0f});
    // The reference turns false once the object is destroyed, so it can be tested after the coin
    // is gone, when cc must no longer be used.
    engine::Ref<engine::GameObject> object = cc.gameObject();
    cc.moveToPlayer = true;
    rig.h.frames(5);  // 2 units, then the last 1 lands exactly on the bike
    ASSERT_TRUE(object);
    EXPECT_EQ(cc.transform().position(), playerBIKEControl::thisPosition);
    EXPECT_TRUE(cc.moveToPlayer);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 99.9f);

    playerBIKEControl::thisPosition.z += 1.1f;  // one frame of riding
    rig.h.frames(1);
    EXPECT_FALSE(object) << "absorbed in the first frame after the bike moved on";
    // A coin adds 0.3 when the charge is below 100, without cutting the sum back: 99.9 becomes
    // 100.2, shown as 100.
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 100.2f, 1e-4f);
    EXPECT_EQ(counter(), "100");
    EXPECT_TRUE(coinSoundPlaying());
}

TEST_F(CoinTest, AtAFullChargeACoinStillSoundsAndRefreshesTheCounterButAddsNothing) {
    playerBIKEControl::thisPosition = {0.0f, 0.0f, 10.0f};
    // From 100 up the 0.3 is withheld, but the sound and the counter refresh don't depend on that.
    NitrousIndicator::NitrousCount = 100.4f;     // above the counter's last text
    coinControl& cc = coin({0.0f, 0.0f, 9.0f});  // already behind the bike
    cc.moveToPlayer = true;
    rig.h.frames(1);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 100.4f);
    EXPECT_EQ(counter(), "100");
    EXPECT_TRUE(coinSoundPlaying());
}

TEST_F(CoinTest, TheMagnetGrowsEveryPickupBoxAndItsEndRestoresEachCoinsOwnSize) {
    coinControl& small = coin({0.0f, 0.0f, 50.0f}, {1.0f, 1.0f, 1.0f});
    coinControl& large = coin({3.0f, 0.0f, 50.0f}, {2.0f, 1.5f, 2.0f});
    // Coins already in the world learn of the magnet through this event, and the flag it sets
    // serves the coins that appear later.
    playerBIKEControl::switchOnMagnetPower.raise(nullptr);
    EXPECT_TRUE(coinControl::isONMagetPower);
    EXPECT_EQ(small.box->size(), coinControl::kMagnetBox);
    EXPECT_EQ(large.box->size(), coinControl::kMagnetBox);

    // Created after the event was raised, so it has to take the large box from the flag and still
    // remember 1.2 as its own size for the end.
    coinControl& late = coin({6.0f, 0.0f, 50.0f}, {1.2f, 1.2f, 1.2f});
    EXPECT_EQ(late.box->size(), coinControl::kMagnetBox)
        << "a coin that appears during the magnet starts large";

    playerBIKEControl::switchOFFMagnetPower.raise(nullptr);
    EXPECT_FALSE(coinControl::isONMagetPower);
    EXPECT_EQ(small.box->size(), glm::vec3(1.0f));
    EXPECT_EQ(large.box->size(), glm::vec3(2.0f, 1.5f, 2.0f));
    EXPECT_EQ(late.box->size(), glm::vec3(1.2f)) << "its size from before the magnet";
}

TEST_F(CoinTest, TheMagnetBoxLetsTheBikeTouchACoinFromFurtherAway) {
    engine::GameObject& bike = world.createObject("Bike");
    bike.setTag("Player");
    // Without gravity the bike stays level with the coin, so only the box sizes decide whether
    // they touch.
    bike.addComponent<engine::Rigidbody>().setUseGravity(false);
    bike.addComponent<engine::BoxCollider>(glm::vec3(0.7f, 1.5f, 2.0f));
    struct Counter : engine::Behaviour {
        int touches = 0;
        void onTriggerEnter(engine::Collider&) override { ++touches; }
    };
    auto& counter = bike.addComponent<Counter>();
    // The half widths add up to 0.35 + 0.8 = 1.15, well short of 3.5.
    coin({3.5f, 0.0f, 0.0f});  // 3.5 to the side: out of reach of a 1.6 box
    rig.h.frames(5);
    EXPECT_EQ(counter.touches, 0);
    playerBIKEControl::switchOnMagnetPower.raise(nullptr);
    rig.h.frames(5);
    // The boxes overlap for several frames, but an entry is reported once, when the contact
    // begins.
    EXPECT_EQ(counter.touches, 1);
}

// One coin waits and one flies, because the end of the run must remove both without going through
// the absorbing path, which would add charge and play the sound.
TEST_F(CoinTest, TheRunsEndRemovesEveryCoinFlyingOrNotWithoutSoundOrNitrous) {
    NitrousIndicator::NitrousCount = 50.0f;
    engine::Ref<engine::GameObject> waiting = coin({0.0f, 0.0f, 40.0f}).gameObject();
    coinControl& flying = coin({0.0f, 0.0f, 30.0f});
    flying.moveToPlayer = true;
    engine::Ref<engine::GameObject> flyer = flying.gameObject();
    playerBIKEControl::gameEnded.raise(nullptr);
    rig.h.frames(1);
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(flyer);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 50.0f);
    EXPECT_FALSE(coinSoundPlaying());
    EXPECT_EQ(playerBIKEControl::switchOnMagnetPower.handlerCount(), 0u) << "gone coins unsubscribed";
}

}  // namespace
}  // namespace game
