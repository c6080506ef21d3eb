// The race scene as the game builds it: the six bikes, the endless road, the HUD and a ridden run.
#include "game/scenes/race_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/builder/layers.h"
#include "game/camera/bike_camera.h"
#include "game/content/highway_layout.h"
#include "game/game.h"
#include "game/player/ammunition.h"
#include "game/player/button_controls.h"
#include "game/player/player_bike_control.h"
#include "game/race/demo_autopilot.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "game/templates/bike_templates.h"
#include "game/world/road_generator.h"

namespace game {
namespace {

bool hasDescendantNamed(engine::GameObject& root, const std::string& part) {
    bool found = false;
    root.visit(true, [&](engine::GameObject& g) {
        found = found || g.name().find(part) != std::string::npos;
        return true;
    });
    return found;
}

TEST(BikeTemplates, SixDistinctRideableBikes) {
    testsupport::RaceRig rig;
    // The sets stand outside the loop because each bike is destroyed before the next is made.
    // Equal values collapse into one entry, so the sizes at the end count how many differ.
    std::set<std::string> names;
    std::set<std::uint64_t> bodies;
    std::set<float> lengths;
    for (int i = 0; i < 6; ++i) {
        playerBIKEControl& bike = rig.spawnBike(i);
        engine::GameObject& g = bike.gameObject();
        SCOPED_TRACE(g.name());
        names.insert(g.name());
        EXPECT_EQ(g.tag(), "Player");
        EXPECT_NE(g.getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(g.getComponent<engine::BoxCollider>(), nullptr);
        ASSERT_EQ(bike.limits.size(), 2u);
        EXPECT_LT(bike.limits[0], bike.limits[1]);
        EXPECT_GT(bike.tilt, 0.0f);
        ASSERT_TRUE(bike.backAnchor);
        EXPECT_EQ(bike.backAnchor->gameObject().name(), "backAnchor");
        ASSERT_TRUE(bike.carBody);
        ASSERT_TRUE(bike.BodySolid);
        ASSERT_TRUE(bike.BodyFractured);
        EXPECT_TRUE(bike.BodySolid->activeSelf());
        EXPECT_FALSE(bike.BodyFractured->activeSelf()) << "the wreck waits for the crash";
        EXPECT_EQ(bike.wheelObjs.size(), 2u);
        EXPECT_TRUE(hasDescendantNamed(g, "Effect"));
        EXPECT_TRUE(hasDescendantNamed(g, "Smoke Trail"));
        EXPECT_TRUE(bike.particleParent && bike.smokeTrail) << "both found at activation";
        const auto* body = bike.BodySolid->getComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        bodies.insert(body->mesh()->id());
        lengths.insert(body->localBounds().size().z);
        rig.h.world.destroy(g);
    }
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(bodies.size(), 6u);
    EXPECT_GE(lengths.size(), 5u) << "the bikes differ in shape, not only in colour";
}

class RaceScene : public ::testing::Test {
protected:
    testsupport::HeadlessWorld h;
    void SetUp() override {
        // Statics from an earlier test would otherwise leak into the scene being built, so the
        // reset comes first; the scene must be registered before it can be loaded by name.
        resetProcessState();
        registerScenes(h.world);
        h.world.loadScene(kRaceSceneName);
    }
    // Looks the controller up anew on each call and needs a loaded scene. A reload replaces the
    // controller, so do not keep the reference across one.
    GamePlayController& race() { return *h.world.findObjectOfType<GamePlayController>(); }
    std::vector<RoadGenerator*> segments() { return h.world.findObjectsOfType<RoadGenerator>(); }
};

TEST_F(RaceScene, HoldsTheRaceAndItsHud) {
    GamePlayController& c = race();
    EXPECT_EQ(c.playerBIKEs.size(), 6u);
    ASSERT_GE(c.trafficPositions.size(), 2u);
    // The traffic's lane hop moves between 1.75 and -9.96: both are lanes of the table.
    EXPECT_NE(std::find(c.trafficPositions.begin(), c.trafficPositions.end(), 1.75f),
              c.trafficPositions.end());
    EXPECT_NE(std::find(c.trafficPositions.begin(), c.trafficPositions.end(), -9.96f),
              c.trafficPositions.end());
    EXPECT_TRUE(std::is_sorted(c.trafficPositions.begin(), c.trafficPositions.end()));
    EXPECT_TRUE(c.ScoreText && c.distanceText && c.speedText && c.gameOverTxt);
    EXPECT_EQ(c.controlbuttons.size(), 2u);
    ASSERT_TRUE(c.gameEndMenu);
    EXPECT_FALSE(c.gameEndMenu->activeSelf());
    engine::GameObject* ui = h.world.findWithTag("GameplayUI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->layer(), layers::Ui);
    EXPECT_FALSE(c.gameEndMenu->transform().isChildOf(ui->transform()))
        << "hiding the HUD must not hide the results";
    // Two cameras: the chase camera sees the world, the HUD camera only the HUD.
    engine::Camera* main = engine::Camera::main(h.world);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->seesLayer(layers::Ui));
    EXPECT_NE(main->gameObject().getComponent<BIKECamera>(), nullptr);
    int hudCameras = 0;
    for (engine::Camera* cam : h.world.findObjectsOfType<engine::Camera>())
        if (cam->orthographic && cam->seesLayer(layers::Ui) && !cam->seesLayer(layers::Default)) ++hudCameras;
    EXPECT_EQ(hudCameras, 1);
    EXPECT_EQ(static_cast<int>(segments().size()), highway::kSegmentCount);
}

TEST_F(RaceScene, TheBikeRidesAnEndlessRoad) {
    h.frames(1);
    ASSERT_TRUE(race().playerObj);
    EXPECT_TRUE(h.log.contains("Ember Roadster"));
    EXPECT_TRUE(h.log.contains("GenerateRM.index:"));
    // For 40 s at boost speed (the race key held) the road reaches far ahead of the bike and under the
    // camera behind it. No traffic: this is about the road.
    race().cancelInvoke();
    // The first frame has started the run and set its spawn timers, which is why they are
    // cancelled after it and not before. The key stays down for the whole ride.
    h.input.feedKey(engine::Key::Up, true);
    float ahead = 1e9f, behind = 1e9f;
    const float half = highway::kSegmentLength * 0.5f;
    for (int f = 0; f < 60 * 40; ++f) {
        h.frames(1);
        const float z = playerBIKEControl::thisPosition.z;
        // Within a frame, front and back find the two ends of the whole road; across frames, ahead
        // and behind keep the smallest reserve seen, so a shortfall in a single frame is enough to
        // fail. Starting from opposite extremes lets the first segment set both ends.
        float front = -1e9f, back = 1e9f;
        for (RoadGenerator* s : segments()) {
            const float centre = s->transform().position().z;
            front = std::max(front, centre + half);
            back = std::min(back, centre - half);
        }
        ahead = std::min(ahead, front - z);
        behind = std::min(behind, z - back);
    }
    EXPECT_GT(playerBIKEControl::thisPosition.z, -1000.0f + 40.0f * 60.0f)
        << "faster than cruising all the way";
    EXPECT_GE(ahead, 2.0f * highway::kSegmentLength - highway::kTriggerInset - 5.0f);
    EXPECT_GE(behind, highway::kTriggerInset - 5.0f);
    EXPECT_TRUE(h.world.find("road1") ||
                h.world.find("road" + std::to_string(RoadGenerator::nextRoadNumber() - 1)));
}

TEST_F(RaceScene, ALaterLoadStartsAFreshRun) {
    // Counted as the scene has just loaded, before anything spawned.
    const size_t listeners = playerBIKEControl::gameEnded.handlerCount();
    EXPECT_GE(listeners, static_cast<size_t>(1 + highway::kSegmentCount))
        << "the controller and the segments";
    h.seconds(2.0);
    h.world.reloadScene();
    // Equality catches both mistakes: more handlers would mean the old scene's stayed on, fewer
    // that the new scene failed to add its own.
    EXPECT_EQ(playerBIKEControl::gameEnded.handlerCount(), listeners) << "the old scene's listeners are gone";
    h.frames(2);
    // A fresh run starts at z = -1000, and two frames at 66 units a second add only about 2. Had
    // the first run's two seconds carried over, the bike would be some 130 units further on and
    // the score near 20.
    EXPECT_LT(playerBIKEControl::thisPosition.z, -990.0f);
    EXPECT_LE(GamePlayController::score, 1);
}

TEST_F(RaceScene, FireShootsFromTheBikeAndTheLabelCountsDown) {
    h.frames(1);
    race().cancelInvoke();  // no traffic: only the shot
    Ammunition::sharedAmmo() = 2;
    // Opened after the first frame, so only messages from the shot onward are captured.
    engine::Log::Capture errors;
    h.input.feedKey(engine::Key::F, true);
    // The key is down for one frame only, which spends one round; the two frames after the release
    // let the label catch up with the count.
    h.frames(1);
    h.input.feedKey(engine::Key::F, false);
    h.frames(2);
    EXPECT_EQ(Ammunition::sharedAmmo(), 1);
    engine::GameObject* shot = h.world.find("Projectile");
    ASSERT_NE(shot, nullptr) << "the bike carries the launcher";
    EXPECT_GT(shot->transform().position().z, playerBIKEControl::thisPosition.z);
    EXPECT_FALSE(errors.contains("missing reference"));
    auto* buttons = h.world.findObjectOfType<ButtonControls>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->txtBulletCounter->text, "1");
    // The count is static and outlives the scene, so it is put back for the tests that follow.
    Ammunition::sharedAmmo() = 0;
}

// What a race needs is made while its scene builds: riding through traffic, pickups, shots and the
// crash makes no mesh or texture, so no frame pays for one (or for its upload in a window).
TEST_F(RaceScene, RidingMakesNoMeshOrTexture) {
    // New ids are handed out in sequence, so making a throwaway object shows whether others were
    // made before it. Each probe uses up an id itself: with nothing made in between, the next one
    // returns exactly one more.
    const auto nextMesh = [] { return engine::Mesh().id(); };
    const auto nextTexture = [] { return engine::Texture(1, 1, glm::vec4(1.0f)).id(); };
    h.frames(1);
    const std::uint64_t mesh = nextMesh(), texture = nextTexture();
    DemoAutopilot pilot(3);
    Ammunition::sharedAmmo() = 40;
    for (int f = 0; f < 60 * 90 && !GamePlayController::isGameEnded; ++f) {
        pilot.drive(h.world);
        // Held for 45 frames and released for 45, so that each cycle begins with a fresh press.
        h.input.feedKey(engine::Key::F, f % 90 < 45);  // a shot every second and a half
        h.frames(1);
    }
    h.input.feedKey(engine::Key::F, false);
    // Nobody steers now: the bike rides into the traffic and crashes.
    for (int f = 0; f < 60 * 120 && !GamePlayController::isGameEnded; ++f) h.frames(1);
    // The loop above gives up after 120 s, so a bike that never crashes fails here instead of
    // hanging the test.
    EXPECT_TRUE(GamePlayController::isGameEnded);
    h.seconds(3.0);  // the crash's aftermath
    // On failure the message probes again, which costs one more id, hence the 2 taken off. One
    // mesh made while riding gives mesh + 2 in the check and mesh + 3 in the message, and 3 - 2
    // reports 1.
    EXPECT_EQ(nextMesh(), mesh + 1) << "meshes made while riding: " << nextMesh() - mesh - 2;
    EXPECT_EQ(nextTexture(), texture + 1) << "textures made while riding: " << nextTexture() - texture - 2;
    Ammunition::sharedAmmo() = 0;
}

TEST(DemoRun, SameSeedSameRun) {
    // Builds a whole world from the seed and resets the statics first, so the second ride inherits
    // nothing from the first. The lambda returns a string, which is why it uses EXPECT: a fatal
    // ASSERT needs a function returning void.
    auto ride = [](std::uint64_t seed) {
        testsupport::HeadlessWorld h(seed);
        resetProcessState();
        registerScenes(h.world);
        h.world.loadScene(kRaceSceneName);
        DemoAutopilot pilot(seed);
        for (int f = 0; f < 60 * 12; ++f) {
            pilot.drive(h.world);
            h.frames(1);
        }
        EXPECT_GT(pilot.topSpeed(), 66.0f) << "the pilot holds the race key now and then";
        return pilot.report();
    };
    const std::string a = ride(5);
    // The second ride leaves its distance and score in the controller's statics after its world
    // has gone, and the next check compares them with the first ride's report. The top speed is
    // cut from the report itself to complete the expected text.
    EXPECT_EQ(a, ride(5));
    // What the HUD shows at the end of the ride.
    EXPECT_EQ(a, "distance " + GamePlayController::distanceLabel(GamePlayController::distanceTravelled) +
                     " km, score " + std::to_string(GamePlayController::score) + ", top speed " +
                     a.substr(a.rfind(' ') + 1));
    // The start line already counts 10, so more than 10 means the bike has moved on.
    EXPECT_GT(GamePlayController::distanceTravelled, 10);
}

}  // namespace
}  // namespace game
