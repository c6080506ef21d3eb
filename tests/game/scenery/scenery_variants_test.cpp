/*
 * Builds the five scenery variants around a single light and checks which one is shown, how it
 * follows the bike and how it lights the world. The bike is represented by its static position
 * alone: a test writes it, steps a frame, and reads where the scenery and sky have moved. The
 * first frame makes the draw, so the chosen index is read after it. The lighting test steps no
 * frames and switches the skies on by hand.
 */
#include "game/scenery/scenery_variants.h"

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/player/player_bike_control.h"
#include "game/race/generate_rm.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct SceneryVariantsTest : ::testing::Test {
    testsupport::HeadlessWorld h{3};
    GenerateRM* rm = nullptr;

    void SetUp() override {
        // Set before building, so the variants start from the same place as a new run. The value
        // is static, hence the reset in TearDown.
        playerBIKEControl::thisPosition = {0.0f, 0.0f, -1000.0f};
        engine::World::BuildScope scope(h.world);
        // The variants bring no light of their own to this test; the night check at the end reads
        // this one.
        h.world.createObject("sun").addComponent<engine::Light>();
        rm = &buildSceneryVariants(h.world);
    }
    void TearDown() override { playerBIKEControl::thisPosition = glm::vec3(0.0f); }
};

TEST_F(SceneryVariantsTest, FiveInactiveVariantsAndOnlyTheDrawnOneComesUp) {
    ASSERT_EQ(rm->RMS.size(), 5u);
    ASSERT_EQ(rm->skyboxPlane.size(), 5u);
    for (size_t v = 0; v < 5; ++v) {
        EXPECT_FALSE(rm->RMS[v]->activeSelf());
        EXPECT_FALSE(rm->skyboxPlane[v]->activeSelf());
        EXPECT_GE(rm->RMS[v]->transform().childCount(), 6u) << "variant " << v << " has props";
    }
    h.frames(1);
    const size_t chosen = static_cast<size_t>(GenerateRM::currentRM);
    for (size_t v = 0; v < 5; ++v) {
        EXPECT_EQ(rm->RMS[v]->activeSelf(), v == chosen);
        EXPECT_EQ(rm->skyboxPlane[v]->activeSelf(), v == chosen);
    }
}

TEST_F(SceneryVariantsTest, SceneryAndSkyKeepUpWithTheBike) {
    h.frames(1);
    const size_t chosen = static_cast<size_t>(GenerateRM::currentRM);
    engine::Transform& strip = rm->RMS[chosen]->transform();
    engine::Transform& sky = rm->skyboxPlane[chosen]->transform();
    // The last value jumps back 3750 units, so pieces must be able to move backwards as well as
    // forwards.
    for (float bikeZ : {-1000.0f, -400.0f, 2750.0f, -1000.0f}) {  // riding on, and a new run from the start
        playerBIKEControl::thisPosition.z = bikeZ;
        h.frames(1);
        EXPECT_EQ(sky.position().z, bikeZ);
        for (engine::Transform* prop : strip.children()) {
            // The allowed band is 130 + 470 = 600 units, room for six pieces of 100. With the bike
            // at -400 it runs from -530 to 70.
            const float z = prop->position().z;
            // Pieces 100 units long, kept until even their front end is behind the chase camera.
            ASSERT_GE(z, bikeZ - 130.0f - 1e-2f) << prop->gameObject().name();
            ASSERT_LT(z, bikeZ + 470.0f + 1e-2f) << prop->gameObject().name();
        }
    }
}

TEST_F(SceneryVariantsTest, EveryVariantSetsItsOwnLight) {
    // Bring each sky up in turn, as GenerateRM would in five different races.
    glm::vec3 previousFog(-1.0f);
    for (size_t v = 0; v < 5; ++v) {
        rm->skyboxPlane[v]->setActive(true);
        const glm::vec3 fog = engine::RenderSettings::of(h.world).fogColor;
        EXPECT_TRUE(engine::RenderSettings::of(h.world).fog);
        EXPECT_NE(fog, previousFog) << "variant " << v;
        previousFog = fog;
        rm->skyboxPlane[v]->setActive(false);
    }
    // Switching the last sky off does not restore the light, so its setting can still be read
    // here.
    EXPECT_LT(h.world.findObjectOfType<engine::Light>()->intensity, 0.5f) << "the last variant is the night";
}

}  // namespace
}  // namespace game
