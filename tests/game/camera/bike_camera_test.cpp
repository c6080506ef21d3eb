// The race camera: the chase goal, the close view, the drift after the crash, and its helpers.
#include "game/camera/bike_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/camera/loot_at_sript.h"
#include "game/camera/view_math.h"
#include "game/garage/bike_selection.h"
#include "game/race/game_play_controller.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

// Compares axis by axis, so a failure shows which coordinate is off; the tolerance holds for each
// axis, not for the distance between the points.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A bare target, so that the camera can be tested apart from the bike's own motion.
class BikeCameraTest : public ::testing::Test {
protected:
    testsupport::RaceRig rig;
    engine::GameObject* target = nullptr;
    // Frames here last one fixed step, so the frame counts in these tests are also counts of
    // camera steps.
    const double step = engine::Time::fixedDeltaTime;

    // The target is placed and handed to the camera before the first frame, because that frame
    // starts the camera.
    void SetUp() override {
        target = &rig.h.world.createObject("target");
        target->transform().setPosition({2.0f, 0.0f, 100.0f});
        rig.chase->targetTrans = target->transform();
        rig.h.frames(1, step);  // starts the camera
    }
    engine::Transform& cam() const { return rig.camera->transform(); }
};

TEST_F(BikeCameraTest, StartsWithItsDriftSpeedAndBecomesTheStaticCamera) {
    EXPECT_EQ(BIKECamera::Static.get(), rig.chase);
    EXPECT_FLOAT_EQ(rig.chase->speed, 0.225f);
}

TEST_F(BikeCameraTest, ChaseViewEasesTowardAGoalBehindTheBikeAtAFixedSideAndHeight) {
    const glm::vec3 offset = rig.chase->OffectTypes[3];
    // Only z follows the target: its 100 plus a sixth of the offset's z. The target's x of 2 plays
    // no part, so x and y are the offset's own.
    const glm::vec3 goal(offset.x, offset.y, 100.0f + offset.z / 6.0f);
    // Read before the frame, since the step eases from wherever the camera stood.
    const glm::vec3 from = cam().position();
    rig.h.frames(1, step);
    expectNear(cam().position(), slerpVector(from, goal, 0.15f));
    expectNear(rig.chase->offset, offset);
    const glm::vec3 euler = engine::Transform::toEuler(cam().rotation());
    EXPECT_NEAR(euler.x, rig.chase->camRotations[3].x, 1e-3f);

    // One step covers 0.15 of the way, so 0.85 to the power of 200 is left after this run, which
    // is practically nothing. The camera has settled on the goal.
    rig.h.frames(200, step);
    expectNear(cam().position(), goal, 1e-2f);
    // Steering the bike sideways does not move the camera sideways.
    target->transform().setPosition({-9.0f, 0.0f, 100.0f});
    // Were x followed at 0.15 a step, 20 steps would cover about 96 % of the 11 units the bike
    // moved, so this is long enough to show any sideways pull.
    rig.h.frames(20, step);
    expectNear(cam().position(), goal, 1e-2f);
}

TEST_F(BikeCameraTest, CloseViewStandsRightBehindTheBikeAndLogsEachStep) {
    rig.chase->camIndex = BIKECamera::kCloseView;
    // The static bike index picks the entry of the per-bike offsets that the close view uses.
    BIKESelection::BIKEIndex = 4;
    const glm::vec3 place = rig.chase->cam2Offsetforbikes[4];
    // Emptied here so that the count of 3 below covers just the next three frames, one line for
    // each step.
    rig.h.log.clear();
    rig.h.frames(3, step);
    expectNear(cam().position(), {2.0f, place.y, 100.0f + place.z}, 1e-5f);
    EXPECT_EQ(rig.h.log.count("Bike Z Position: 100"), 3);
    // A jump of more than 150 units along the road is followed in a single frame, which shows that
    // this view is set directly and not eased as the chase view is. The x of the camera is the
    // target's own here.
    target->transform().setPosition({-6.5f, 0.0f, 250.25f});
    rig.h.frames(1, step);
    expectNear(cam().position(), {-6.5f, place.y, 250.25f + place.z}, 1e-5f);
    EXPECT_EQ(rig.h.log.count("Bike Z Position: 250.25"), 1);
}

TEST_F(BikeCameraTest, AfterTheCrashItClimbsToTwentyAndDriftsUntilStopped) {
    GamePlayController::isGameEnded = true;
    // The start height lets the climb cross 20 in the middle of a step: 19.75, 19.85, 19.95,
    // 20.05. The height is compared before the 0.1 is added, so the camera comes to rest a little
    // above 20 and not on it.
    cam().setPosition({0.0f, 19.75f, 50.0f});
    cam().setRotation(glm::quat(1, 0, 0, 0));
    rig.chase->camRotations[3] = glm::vec3(0.0f);  // look straight down the road
    rig.h.frames(1, step);
    expectNear(cam().position(), {0.0f, 19.85f, 50.225f});
    rig.h.frames(2, step);
    EXPECT_NEAR(cam().position().y, 20.05f, 1e-3f) << "climbs while below 20, then stays";
    rig.h.frames(10, step);
    EXPECT_NEAR(cam().position().y, 20.05f, 1e-3f);
    // 13 is the sum of the frames so far, 1 + 2 + 10, so z is 50 + 2.925. The forward drift goes
    // on after the climb has ended.
    EXPECT_NEAR(cam().position().z, 50.0f + 13 * 0.225f, 1e-3f);
    // Zero speed ends the forward motion, and the height is already past 20, so nothing moves any
    // more.
    rig.chase->speed = 0.0f;
    rig.h.frames(5, step);
    EXPECT_NEAR(cam().position().z, 50.0f + 13 * 0.225f, 1e-3f);
}

TEST_F(BikeCameraTest, WithoutATargetItDriftsAsAfterTheRun) {
    // With no target to follow, the step takes the drift branch although the game has not ended.
    rig.chase->targetTrans.reset();
    const glm::vec3 p = cam().position();
    rig.h.frames(1, step);
    // Up 0.1, then forward by the drift speed along its own (pitched) forward axis.
    expectNear(cam().position(), p + glm::vec3(0.0f, 0.1f, 0.0f) + cam().forward() * 0.225f, 1e-4f);
}

TEST_F(BikeCameraTest, ChangeCameraChangesNothing) {
    rig.h.frames(5, step);
    const glm::vec3 p = cam().position();
    const glm::quat q = cam().rotation();
    // No frame runs between the saved pose and the checks, so a difference could only come from
    // the call itself. The method is tried directly and by its name, and the call by name has to
    // report success.
    rig.chase->ChangeCamera();
    EXPECT_TRUE(rig.chase->call("ChangeCamera"));
    EXPECT_EQ(rig.chase->camIndex, 0);
    EXPECT_EQ(cam().position(), p);
    EXPECT_EQ(cam().rotation(), q);
}

TEST_F(BikeCameraTest, AShortViewListStopsTheStepWithAnError) {
    // Three entries leave indexes 0 to 2, while the chase view reads entry 3. The step has to log
    // the error and stop before it moves the camera, hence the exact comparison of positions.
    rig.chase->OffectTypes.resize(3);
    const glm::vec3 p = cam().position();
    rig.h.frames(1, step);
    EXPECT_TRUE(rig.h.log.contains("out of range: BIKECamera.OffectTypes"));
    EXPECT_EQ(cam().position(), p);
}

TEST(ViewMath, SlerpTurnsTheDirectionAndMovesTheLength) {
    const glm::vec3 a(10.0f, 0.0f, 0.0f), b(0.0f, 0.0f, 20.0f);
    // Direction and length are blended separately: halfway between lengths 10 and 20 is 15, and
    // halfway round the right angle is 45 degrees. A straight blend would give a length of only
    // about 11.2.
    const glm::vec3 mid = slerpVector(a, b, 0.5f);
    EXPECT_NEAR(glm::length(mid), 15.0f, 1e-4f);
    EXPECT_NEAR(std::atan2(mid.z, mid.x), glm::radians(45.0f), 1e-4f);
    expectNear(slerpVector(a, b, 0.0f), a, 1e-5f);
    expectNear(slerpVector(a, b, 1.0f), b, 1e-4f);
    expectNear(slerpVector(a, a * 3.0f, 0.25f), a * 1.5f, 1e-5f);  // same direction: only the length
    const glm::vec3 back = slerpVector(a, -a, 0.5f);               // opposite: any perpendicular way round
    EXPECT_NEAR(glm::length(back), 10.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(back, a), 0.0f, 1e-3f);
    // A zero vector has no direction to turn from, so the result is the plain blend, (0, 0, 10).
    expectNear(slerpVector(glm::vec3(0.0f), b, 0.5f), b * 0.5f, 1e-5f);
}

TEST(ViewMath, LookRotationTurnsForwardTowardTheDirection) {
    // The last direction points straight down, parallel to the up axis, where the usual cross
    // product with up vanishes. Only the forward axis is compared, as the roll is not settled in
    // that case.
    for (const glm::vec3 d :
         {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(-3, 2, -1), glm::vec3(0, -1, 0)}) {
        const glm::quat q = lookRotation(d);
        expectNear(q * glm::vec3(0, 0, 1), glm::normalize(d), 1e-5f);
    }
    EXPECT_GT((lookRotation({1, 0, 1}) * glm::vec3(0, 1, 0)).y, 0.99f) << "stays upright";
}

TEST(LootAtSript, FacesTheLastActiveModel) {
    testsupport::HeadlessWorld h;
    engine::World& w = h.world;
    engine::GameObject& a = w.createObject("a");
    engine::GameObject& b = w.createObject("b");
    engine::GameObject& c = w.createObject("c");
    a.transform().setPosition({10, 0, 0});
    b.transform().setPosition({0, 0, 10});
    c.transform().setPosition({-10, 0, 0});
    engine::GameObject& viewer = w.createObject("viewer");
    auto& look = viewer.addComponent<LootAtSript>();
    look.Bike = {a, b, c};
    // With c off, a and b are both active and the later one in the list wins, so the viewer at the
    // origin looks along +z toward b. Switching b off then leaves a, along +x.
    c.setActive(false);
    h.frames(1);
    expectNear(viewer.transform().forward(), {0, 0, 1}, 1e-5f);
    b.setActive(false);
    h.frames(1);
    expectNear(viewer.transform().forward(), {1, 0, 0}, 1e-5f);
    a.setActive(false);
    h.frames(1);
    // None shown: it keeps facing the last one.
    expectNear(viewer.transform().forward(), {1, 0, 0}, 1e-5f);
}

}  // namespace
}  // namespace game
