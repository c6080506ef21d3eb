// The showroom bike of the garage: BikeMove driving it, its WheleRotation wheels and the `test` tilt.
#include "game/templates/showroom_bike.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "game/player/bike_move.h"
#include "game/player/test_behaviour.h"
#include "game/player/whele_rotation.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct ShowroomBikeTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    ShowroomBike s;

    void SetUp() override {
        engine::World::BuildScope scope(h.world);
        s = buildShowroomBike(h.world, 0);
    }
    glm::vec3 bikeAt() const { return s.bike->transform().position(); }
    static glm::vec3 spot(const engine::Ref<engine::Transform>& t) { return t->position(); }
    float frontRate() const { return s.frontWheel->Roatespeed; }
    float backRate() const { return s.backWheel->Roatespeed; }
    bool atPark() const { return glm::distance(bikeAt(), spot(s.drive->parkposition)) == 0.0f; }
};

TEST_F(ShowroomBikeTest, ParksAfterAboutThreeSecondsAndSlowsItsWheelsTheFrameAfter) {
    h.frames(1);
    EXPECT_EQ(frontRate(), WheleRotation::kStartRate);
    ASSERT_TRUE(h.until([&] { return atPark(); }));
    // 100 units at 30 per second.
    EXPECT_NEAR(h.world.time().time, 100.0 / 30.0, 2 * testsupport::HeadlessWorld::kFrame);
    // Distance was measured before this frame's move: the switch waits for the next frame.
    EXPECT_EQ(s.drive->TargetPosition, s.drive->parkposition);
    EXPECT_EQ(frontRate(), WheleRotation::kStartRate);
    h.frames(1);
    EXPECT_EQ(s.drive->TargetPosition, s.drive->LastParkPostion);
    EXPECT_EQ(frontRate(), BikeMove::kParkedWheelRate);
    EXPECT_EQ(backRate(), BikeMove::kParkedWheelRate);
}

TEST_F(ShowroomBikeTest, WheelsStopTwoUnitsShortOfTheFinalSpotWhileTheBikeRollsOn) {
    const auto toLast = [&] { return glm::distance(bikeAt(), spot(s.drive->LastParkPostion)); };
    ASSERT_TRUE(h.until([&] { return s.drive->TargetPosition == s.drive->LastParkPostion; }));
    ASSERT_TRUE(h.until([&] { return frontRate() == 0.0f; }));
    EXPECT_GT(toLast(), 0.0f);  // still driving
    EXPECT_LE(toLast(), BikeMove::kStopWheelsWithin);
    ASSERT_TRUE(h.until([&] { return toLast() == 0.0f; }));
    EXPECT_EQ(backRate(), 0.0f);
    // Standing on the final spot it keeps its heading (no look at a zero direction) and stays put.
    const glm::quat heading = s.bike->transform().rotation();
    h.frames(30);
    EXPECT_EQ(toLast(), 0.0f);
    EXPECT_FLOAT_EQ(glm::dot(heading, s.bike->transform().rotation()), 1.0f);
}

TEST_F(ShowroomBikeTest, DeactivationSendsItBackAndActivationDrivesInAgainWithFastWheels) {
    h.frames(1);
    ASSERT_TRUE(h.until([&] { return frontRate() == 0.0f; }));
    s.bike->setActive(false);
    EXPECT_EQ(bikeAt(), spot(s.drive->FirstPosition));
    EXPECT_FALSE(s.drive->ReadytoMove);
    EXPECT_EQ(s.drive->TargetPosition, s.drive->parkposition);
    EXPECT_EQ(frontRate(), BikeMove::kResetWheelRate);
    h.frames(10);
    EXPECT_EQ(bikeAt(), spot(s.drive->FirstPosition));  // inactive: it does not drive

    h.log.clear();
    s.bike->setActive(true);
    EXPECT_EQ(h.log.count("Enable is Calling"), 1);
    EXPECT_TRUE(s.drive->ReadytoMove);
    h.frames(30);
    EXPECT_GT(bikeAt().z, spot(s.drive->FirstPosition).z);
    EXPECT_EQ(frontRate(), BikeMove::kResetWheelRate);
    ASSERT_TRUE(h.until([&] { return s.drive->TargetPosition == s.drive->LastParkPostion; }));
    EXPECT_EQ(frontRate(), BikeMove::kParkedWheelRate);
}

TEST_F(ShowroomBikeTest, LeavingTheSceneRemovesItQuietly) {
    s.bike->setActive(false);  // before its first frame: it resets all the same
    EXPECT_EQ(frontRate(), BikeMove::kResetWheelRate);
    s.bike->setActive(true);
    h.frames(20);
    h.world.destroy(*s.root);
    h.frames(1);
    EXPECT_EQ(h.world.find("ShowroomBike"), nullptr);
    EXPECT_FALSE(h.log.contains("missing")) << "the reset on the way out found everything it needs";
}

TEST_F(ShowroomBikeTest, WheelsTurnAboutTheirAxleAtTheirRate) {
    h.frames(1);  // started: 400 degrees per second
    const glm::quat before = s.frontWheel->transform().localRotation();
    h.frames(6);
    const glm::quat turn = glm::inverse(before) * s.frontWheel->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 400.0f * 6.0f / 60.0f, 0.01f);
    const glm::vec3 axis = glm::axis(turn);
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-4f);
}

TEST_F(ShowroomBikeTest, UpArrowTiltsTheBodyAndBringsItBackAfterOneSecond) {
    // How far the body's world rotation is from the given Euler angles, in degrees.
    const auto offBy = [&](glm::vec3 euler) {
        const glm::quat d = glm::inverse(engine::Transform::euler(euler)) * s.body->transform().rotation();
        return glm::degrees(glm::angle(d.w < 0.0f ? -d : d));
    };
    h.frames(2);
    h.input.feedKey(engine::Key::Up, true);
    h.frames(1);  // the tilt starts in this frame
    h.input.feedKey(engine::Key::Up, false);
    h.frames(16);
    EXPECT_GT(offBy(glm::vec3(0.0f)), 20.0f);
    h.frames(14);  // 0.5 s
    EXPECT_LT(offBy({test::kTiltDegrees, 0.0f, 0.0f}), 0.01f);
    h.frames(3);
    EXPECT_GT(offBy(glm::vec3(0.0f)), 5.0f);  // on its way back
    h.frames(27);                             // 1 s in all
    EXPECT_LT(offBy(glm::vec3(0.0f)), 0.01f);
}

}  // namespace
}  // namespace game
