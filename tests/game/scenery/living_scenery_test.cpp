// The scenery animators and effect objects where the race scene places them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/hud/effect_behaviour.h"
#include "game/hud/rock_rotate.h"
#include "game/hud/scroll_uv.h"
#include "game/hud/sky_follow.h"
#include "game/hud/uvscro.h"
#include "game/player/player_bike_control.h"
#include "game/race/game_play_controller.h"
#include "game/scenes/race_scene.h"
#include "game/scenes/scene_list.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "game/templates/traffic_explosion.h"
#include "game/world/road_generator.h"

namespace game {
namespace {

// Loads the complete race scene for each test. The process-wide state is reset before loading, so
// the scene starts from fresh statics, and again afterwards, because a test here may end the race.
class LivingScenery : public ::testing::Test {
protected:
    testsupport::HeadlessWorld h;
    void SetUp() override {
        resetProcessState();
        registerScenes(h.world);
        h.world.loadScene(kRaceSceneName);
        // The first frame lets the scene's components start; the rock headings and the chosen
        // variant depend on it.
        h.frames(1);
    }
    void TearDown() override { resetProcessState(); }
};

TEST_F(LivingScenery, BackdropsKeepAheadOfTheCameraAndStayPutAfterTheCrash) {
    engine::Camera* camera = engine::Camera::main(h.world);
    ASSERT_NE(camera, nullptr);
    // Passing true takes in the variants that are switched off, so the wiring of every backdrop is
    // checked. The later call without it finds just those on show.
    const auto all = h.world.findObjectsOfType<skyFollow>(true);
    ASSERT_GE(all.size(), 4u);  // skylines, mountains and mesas of four variants
    for (skyFollow* f : all) EXPECT_EQ(f->targetTrans.get(), &camera->transform());
    const auto live = h.world.findObjectsOfType<skyFollow>();
    if (live.empty()) GTEST_SKIP() << "this seed's variant has no backdrop";
    engine::Transform& backdrop = live.front()->transform();
    h.frames(120);
    const glm::vec3 cam = camera->transform().position();
    EXPECT_GT(cam.z, GamePlayController::kStartZ + 50.0f) << "the race is under way";
    // Depth is kept relative to the camera, while the height below is the offset itself and does
    // not follow the camera's.
    EXPECT_FLOAT_EQ(backdrop.position().z - cam.z, live.front()->offset.z);
    EXPECT_EQ(backdrop.position().y, live.front()->offset.y);
    // Ending the game is what stops the follower. The position is copied next, before more frames
    // run, so that any later movement shows up.
    GamePlayController::isGameEnded = true;
    const glm::vec3 stays = backdrop.position();
    h.frames(30);
    EXPECT_EQ(backdrop.position(), stays);
}

TEST_F(LivingScenery, VergeRocksTakeTenDegreeHeadingsOnceAndKeepThem) {
    std::set<int> headings;
    int rocks = 0;
    for (RoadGenerator* segment : h.world.findObjectsOfType<RoadGenerator>())
        for (engine::Transform* child : segment->transform().children()) {
            // A result of 0 from rfind with start 0 means the name begins with "Rock", so numbered
            // or suffixed rocks count too.
            if (child->gameObject().name().rfind("Rock", 0) != 0) continue;
            ++rocks;
            // The component is gone after the first frame, so nothing is left that could turn the
            // rock again.
            EXPECT_EQ(child->gameObject().getComponent<rockRotate>(), nullptr);
            const float yaw = child->localEulerAngles().y;
            EXPECT_NEAR(yaw, 10.0f * std::round(yaw / 10.0f), 1e-2f);
            // The remainder folds a full turn into zero: a yaw of 359.99 rounds to 36 tens and
            // counts as the same heading as 0.
            headings.insert(static_cast<int>(std::round(yaw / 10.0f)) % 36);
        }
    EXPECT_GE(rocks, 10);
    EXPECT_GE(headings.size(), 5u) << "random, not one heading for all";
}

TEST_F(LivingScenery, EveryCloudLayerDriftsItsTwoSheetsApart) {
    const auto layers = h.world.findObjectsOfType<uvscro>(true);
    ASSERT_GE(layers.size(), 6u);  // two sheets on each of three variants' layers
    for (uvscro* u : layers) {
        auto* r = u->gameObject().getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->materialCount(), 2u);
    }
    // The first active layer is enough, since the body returns at the end of its first pass. The
    // skip below is reached when no layer is active.
    for (uvscro* u : h.world.findObjectsOfType<uvscro>()) {
        auto* r = u->gameObject().getComponent<engine::MeshRenderer>();
        h.frames(60);
        const glm::vec2 haze = r->sharedMaterial(0)->mainTextureOffset();
        const glm::vec2 puffs = r->sharedMaterial(1)->mainTextureOffset();
        EXPECT_NE(haze, glm::vec2(0.0f));
        EXPECT_GT(glm::length(puffs), glm::length(haze)) << "the lower sheet drifts faster";
        return;
    }
    GTEST_SKIP() << "this seed's variant has no cloud layer";
}

TEST(BoostFlame, QuietUntilTheBoostThenItsFlameStreams) {
    testsupport::RaceRig rig;
    playerBIKEControl& bike = rig.spawnBike(0);
    rig.h.frames(2);
    engine::GameObject& nitro = engine::require(bike.particleParent, "the bike's boost effect");
    EXPECT_NE(nitro.getComponent<EffectBehaviour>(), nullptr);
    EXPECT_FALSE(nitro.activeSelf());
    // Anything above the normal factor of 1 stands for a running boost here. The field is static,
    // so it is put back to 1 at the end for the tests that follow.
    playerBIKEControl::isDoubleSpeed = 1.8f;
    rig.h.frames(2);
    ASSERT_TRUE(nitro.activeInHierarchy());
    EXPECT_TRUE(nitro.getComponent<engine::ParticleSystem>()->isPlaying());
    auto* flame = nitro.getComponentInChildren<scrollUv>();
    ASSERT_NE(flame, nullptr);
    // Copied before the frames run, because the scroller moves the offset on this same material.
    const glm::vec2 before = flame->mat->mainTextureOffset();
    rig.h.frames(10);
    EXPECT_LT(flame->mat->mainTextureOffset().y, before.y) << "streams back from the pipe";
    playerBIKEControl::isDoubleSpeed = 1.0f;
}

TEST(Explosion, WakesQuietWhereverACopyIsMadeAndPlaysInItsFirstFrame) {
    testsupport::HeadlessWorld h;
    engine::GameObject& blast = h.world.instantiate(explosionTemplate(), {0.0f, 0.0f, 10.0f});
    ASSERT_NE(blast.getComponent<EffectBehaviour>(), nullptr);
    auto systems = blast.getComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), 3u);
    // No frame has run since the copy was made, so this catches an effect that starts playing on
    // creation and not on its first update.
    for (auto* p : systems) EXPECT_FALSE(p->isPlaying());
    h.frames(1);
    // A short burst may have finished emitting within the frame, so live particles count as having
    // played.
    for (auto* p : systems) EXPECT_TRUE(p->isPlaying() || p->particleCount() > 0);
    h.frames(2);
    int alive = 0;
    // Summed over the three systems, since a brief one may already have died out while another
    // still has particles.
    for (auto* p : systems) alive += p->particleCount();
    EXPECT_GT(alive, 0);
}

}  // namespace
}  // namespace game
