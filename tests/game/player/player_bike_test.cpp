// The bike's ride: speeds, steering, the lateral limits, lean, the back anchor and the boost and brake
// visuals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_system.h"
#include "game/camera/bike_camera.h"
#include "game/content/highway_layout.h"
#include "game/content/presentation.h"
#include "game/hud/sound_controller.h"
#include "game/hud/ui_control.h"
#include "game/player/control_mode.h"
#include "game/player/player_bike_control.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/pickup_templates.h"

namespace game {
namespace {

// The angles are in degrees.
float yawOf(const glm::quat& q) {
    return engine::Transform::toEuler(q).y;
}
// Folds the angle into the range above -180 up to 180, so that a small lean either way can be
// compared by sign: 350 becomes -10, while 10 stays 10.
float rollOf(const glm::quat& q) {
    float z = engine::Transform::toEuler(q).z;
    return z > 180.0f ? z - 360.0f : z;
}

class PlayerBike : public ::testing::Test {
protected:
    testsupport::RaceRig rig;
    playerBIKEControl* bike = nullptr;

    void SetUp() override {
        bike = &rig.spawnBike(0, {-4.0f, 0.0f, 0.0f});  // bike 0, never saved: speed 3, brake 2, handling 22
        rig.h.frames(1);
    }
    engine::Rigidbody& body() const { return *bike->gameObject().getComponent<engine::Rigidbody>(); }
    // Steps first and reads second, so a static set just before the call already shows in the
    // returned velocity.
    glm::vec3 velocityAfterFrame() {
        rig.h.frames(1);
        return body().velocity();
    }
};

// With speed 3, brake 2 and handling 22, the plain case is 3 x 1 x 22 = 66, and braking at double
// speed is 3 x 2 / 2 x 22 = 66 again. View 2 leaves the multiplier out: 1.8 gives 66 there and not
// 118.8, and 2.0 with the brake gives 33.
TEST_F(PlayerBike, ForwardSpeedIsCarSpeedTimesMultiplierOverBrakeTimesTurnSpeed) {
    const struct {
        float multiplier;
        bool brake;
        int camIndex;
        float speed;
    } cases[] = {
        {1.0f, false, 0, 66.0f}, {2.0f, false, 0, 132.0f}, {1.8f, false, 0, 118.8f}, {1.0f, true, 0, 33.0f},
        {2.0f, true, 0, 66.0f},  {1.8f, false, 2, 66.0f},  {2.0f, true, 2, 33.0f},
    };
    for (const auto& c : cases) {
        playerBIKEControl::isDoubleSpeed = c.multiplier;
        UIControl::isBrakesOn = c.brake;
        rig.chase->camIndex = c.camIndex;
        const glm::vec3 v = velocityAfterFrame();
        EXPECT_FLOAT_EQ(v.z, c.speed) << c.multiplier << " brake " << c.brake << " view " << c.camIndex;
        EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, c.speed);
        EXPECT_EQ(v.y, 0.0f);
    }
}

TEST_F(PlayerBike, SteersFromTheButtonsOrTheTilt) {
    // The button value is doubled before the handling of 22 is applied: 2 x 1 x 22 = 44, and -0.5
    // gives -22.
    playerBIKEControl::moveHorizontalValue = 1.0f;
    EXPECT_FLOAT_EQ(velocityAfterFrame().x, 44.0f);
    playerBIKEControl::moveHorizontalValue = -0.5f;
    EXPECT_FLOAT_EQ(velocityAfterFrame().x, -22.0f);

    ControlMode::mode = ControlMode::Gyro;  // the buttons no longer count
    // Only the last tilt needs the frame time. Its reading of -0.6 moves toward -1 by dt / 6 of
    // the remaining 0.4, about 0.0011 at 60 frames a second, which gives a vx near -52.9 where the
    // bare reading would give -52.8.
    const float dt = static_cast<float>(testsupport::HeadlessWorld::kFrame);
    // vx = 2h x 22 with h = 2a.
    const struct {
        glm::vec3 reading;
        float vx;
    } tilts[] = {
        {{0.1f, 0.0f, -0.994987f}, 4.0f * 0.1f * 22.0f},  // no dead zone: h = 0.2
        {{0.0f, 0.0f, -1.0f}, 0.0f},                      // flat
        {{2.0f, 0.0f, 0.0f}, 4.0f * 22.0f},               // full tilt, scaled to unit length
        {{-0.6f, 0.0f, -0.8f}, 4.0f * (-0.6f + (-1.0f + 0.6f) * (dt / 6.0f)) * 22.0f},  // pulled toward -1
    };
    for (const auto& t : tilts) {
        rig.h.input.feedAcceleration(t.reading);
        EXPECT_NEAR(velocityAfterFrame().x, t.vx, 1e-3f) << t.reading.x;
    }
    // The button value is set to full on purpose: a fallback to the buttons for an unknown mode
    // would show up as 44.
    ControlMode::mode = static_cast<ControlMode::Mode>(7);  // neither mode: no steering at all
    playerBIKEControl::moveHorizontalValue = 1.0f;
    EXPECT_EQ(velocityAfterFrame().x, 0.0f);
}

TEST_F(PlayerBike, StaysInsideItsLimitsAtHeightZero) {
    // Starts outside the limit and above the road, then further down outside the other limit and
    // below it, so x is clamped at both ends and height is forced to 0 from either side.
    body().setPosition({highway::kBikeMaxX + 5.0f, 3.0f, 10.0f});
    rig.h.frames(1);
    glm::vec3 p = body().position();
    EXPECT_FLOAT_EQ(p.x, highway::kBikeMaxX);
    EXPECT_EQ(p.y, 0.0f);
    body().setPosition({highway::kBikeMinX - 1.0f, -2.0f, 10.0f});
    rig.h.frames(1);
    p = body().position();
    EXPECT_FLOAT_EQ(p.x, highway::kBikeMinX);
    EXPECT_EQ(p.y, 0.0f);
    // Riding hard into the edge keeps it there.
    playerBIKEControl::moveHorizontalValue = 1.0f;
    // A second at 44 units per second carries the bike from the lower limit across to the upper
    // one, where the clamp has to hold against a velocity that still points outward.
    rig.h.frames(60);
    EXPECT_FLOAT_EQ(body().position().x, highway::kBikeMaxX);
    // Published at the start of the motion step: where the physics step left the body, before the clamp.
    EXPECT_EQ(playerBIKEControl::thisPosition.z, body().position().z);
    // The clamp changes x and y but not z, so z agrees exactly while x still holds the overshoot.
    // Code that reads thisPosition can therefore see an x slightly outside the limits.
    EXPECT_GT(playerBIKEControl::thisPosition.x, highway::kBikeMaxX);
}

TEST_F(PlayerBike, YawsAndRollsWithTheSidewaysSpeed) {
    playerBIKEControl::moveHorizontalValue = 0.5f;  // vx = 22
    rig.h.frames(1);
    // Yaw and roll have the same size, vx times tilt in degrees, but opposite signs: moving toward
    // positive x turns the bike by +lean and rolls its body by -lean.
    const float lean = 22.0f * bike->tilt;
    EXPECT_NEAR(yawOf(body().rotation()), lean, 1e-3f);
    EXPECT_NEAR(rollOf(bike->carBody->rotation()), -lean, 1e-3f);

    // The close view halves the roll and ignores small sideways speeds.
    rig.chase->camIndex = BIKECamera::kCloseView;
    rig.h.frames(1);
    EXPECT_NEAR(rollOf(bike->carBody->rotation()), -lean * 0.5f, 1e-3f);
    // Works back from vx = 44h, so that the sideways speed lands at 1.5, under the threshold of 2.
    playerBIKEControl::moveHorizontalValue = 1.5f / 44.0f;  // vx = 1.5
    // Lets the new speed take effect before the roll is sampled; otherwise the frame compared
    // below could still include the change from the faster ride.
    rig.h.frames(1);
    const glm::quat before = bike->carBody->localRotation();
    rig.h.frames(1);
    // The body is not touched (it still turns with the bike's yaw, its parent's).
    EXPECT_NEAR(std::abs(glm::dot(before, bike->carBody->localRotation())), 1.0f, 1e-6f)
        << "roll unchanged below |vx| 2";
}

TEST_F(PlayerBike, BackAnchorEasesTenPercentTowardLevelEachFrame) {
    const glm::quat tipped = engine::Transform::euler({0.0f, 0.0f, 40.0f});
    bike->backAnchor->setRotation(tipped);
    rig.h.frames(1);
    // The blend is made on the quaternion components and then normalized, not on the angle. For 40
    // degrees, w goes from 0.940 to 0.946 and z from 0.342 to 0.308, which is a roll of about 36.1
    // degrees after one frame.
    const glm::quat expected = glm::normalize(tipped * 0.9f + glm::quat(1, 0, 0, 0) * 0.1f);
    EXPECT_NEAR(std::abs(glm::dot(bike->backAnchor->rotation(), expected)), 1.0f, 1e-5f);
    // Each frame leaves roughly nine tenths of the tilt, so after 120 frames only a few millionths
    // of it remain.
    rig.h.frames(120);
    EXPECT_NEAR(std::abs(bike->backAnchor->rotation().w), 1.0f, 1e-4f) << "level after two seconds";

    // The close view leaves the anchor alone.
    rig.chase->camIndex = BIKECamera::kCloseView;
    bike->backAnchor->setRotation(tipped);
    rig.h.frames(3);
    EXPECT_NEAR(std::abs(glm::dot(bike->backAnchor->rotation(), tipped)), 1.0f, 1e-6f);
}

TEST_F(PlayerBike, BoostVisualsAreOnWheneverTheMultiplierIsNotExactlyOne) {
    auto& boostSound = *rig.sound->boostAudioControl;
    // The value 1.0001 pins the comparison as exact: a tolerance around 1 would leave the visuals
    // off for it.
    for (float m : {1.8f, 2.0f, 1.0001f}) {
        playerBIKEControl::isDoubleSpeed = m;
        rig.h.frames(1);
        EXPECT_TRUE(bike->particleParent->activeSelf()) << m;
        EXPECT_TRUE(boostSound.enabled());
        EXPECT_TRUE(rig.speedParticle->activeSelf());
        // The needle index is 2 while boosting, 1 while braking and 0 otherwise.
        EXPECT_EQ(rig.hud->neddleIndex, 2);
        EXPECT_TRUE(bike->isUsingNitrous);
    }
    playerBIKEControl::isDoubleSpeed = 1.0f;
    rig.h.frames(1);
    EXPECT_FALSE(bike->particleParent->activeSelf());
    EXPECT_FALSE(boostSound.enabled());
    EXPECT_FALSE(rig.speedParticle->activeSelf());
    EXPECT_EQ(rig.hud->neddleIndex, 0);
    EXPECT_FALSE(bike->isUsingNitrous);

    // In the close view the visuals still come on, but the crash would not count it as a boost.
    rig.chase->camIndex = BIKECamera::kCloseView;
    playerBIKEControl::isDoubleSpeed = 1.8f;
    rig.h.frames(1);
    EXPECT_TRUE(bike->particleParent->activeSelf());
    EXPECT_FALSE(bike->isUsingNitrous);
}

TEST_F(PlayerBike, BrakingShowsSmokeSetsTheNeedleAndFadesTheScreech) {
    playerBIKEControl::isDoubleSpeed = 2.0f;  // boosting too: the brake's needle wins
    UIControl::isBrakesOn = true;
    rig.h.frames(1);
    EXPECT_TRUE(bike->smokeTrail->activeSelf());
    EXPECT_EQ(rig.hud->neddleIndex, 1);
    // The volume loses 0.05 in each braking frame, starting from 1.
    EXPECT_FLOAT_EQ(SoundController::_tempVol, 0.95f);
    EXPECT_TRUE(rig.sound->audioSources[2]->isPlaying());
    // With the frame above this makes 20 braking frames, and 20 x 0.05 uses up the whole volume.
    // The check is "at most 0" because repeated float subtraction need not land exactly on zero.
    rig.h.frames(19);
    EXPECT_LE(rig.sound->audioSources[2]->volume, 0.0f) << "silent from the 20th braking frame";

    UIControl::isBrakesOn = false;
    rig.h.frames(1);
    EXPECT_FALSE(bike->smokeTrail->activeSelf());
    // Releasing the brake puts the volume back to 1, and that is why the next press starts at 0.95
    // again and not from silence.
    EXPECT_EQ(SoundController::_tempVol, 1.0f);
    UIControl::isBrakesOn = true;
    rig.h.frames(1);
    EXPECT_FLOAT_EQ(rig.sound->audioSources[2]->volume, 0.95f) << "loud again at the next press";
}

TEST_F(PlayerBike, WheelsSpinBackwardAboutTheirAxle) {
    const float dt = static_cast<float>(testsupport::HeadlessWorld::kFrame);
    engine::Transform& wheel = *bike->wheelObjs.front();
    const glm::quat before = wheel.localRotation();
    rig.h.frames(1);
    // The turn made during the frame, expressed in the wheel's own axes, so the wheel's starting
    // rotation does not matter. The angle comes out positive, so the direction shows in the axis:
    // x near -1 is a backward spin.
    const glm::quat turned = glm::inverse(before) * wheel.localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), bike->wheelSpeed * dt, 1e-2f);
    EXPECT_LT(glm::axis(turned).x, -0.999f);
}

TEST(PlayerBikeActivation, FindsItsEffectsPointsTheCameraAndResetsTheMultiplier) {
    testsupport::RaceRig rig;
    // Stands in for a boost left over from an earlier ride; spawning the bike has to clear it.
    playerBIKEControl::isDoubleSpeed = 1.8f;
    playerBIKEControl& bike = rig.spawnBike(3);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    ASSERT_TRUE(bike.particleParent);
    ASSERT_TRUE(bike.smokeTrail);
    EXPECT_NE(bike.particleParent->name().find("Effect"), std::string::npos);
    EXPECT_EQ(bike.smokeTrail->name(), "Smoke Trail");
    EXPECT_EQ(rig.chase->targetTrans.get(), &bike.transform());
    EXPECT_TRUE(bike.rotateDir == 1.0f || bike.rotateDir == -1.0f);

    // Later matches replace earlier ones; inactive ones are not seen.
    engine::World& w = rig.h.world;
    engine::GameObject& extra = w.createObject("Second Effect", &bike.transform());
    // Created after the other one, so if inactive objects were seen, this would be the last match
    // and would win.
    engine::GameObject& hidden = w.createObject("Hidden Effect", &bike.transform());
    hidden.setActive(false);
    // The search runs on activation, so the bike is switched off and on to make it look again.
    bike.gameObject().setActive(false);
    bike.gameObject().setActive(true);
    EXPECT_EQ(bike.particleParent.get(), &extra);
}

TEST(PlayerBikeActivation, TumblesToTheLeftFiveTimesInEight) {
    int left = 0;
    constexpr int kRuns = 400;
    // One seeded rig serves all the runs, which makes the sequence of directions repeatable.
    testsupport::RaceRig rig(42);
    for (int i = 0; i < kRuns; ++i) {
        playerBIKEControl& bike = rig.spawnBike(0);
        left += bike.rotateDir < 0.0f ? 1 : 0;
        rig.h.world.destroy(bike.gameObject());
    }
    // The tolerance allows about 222 to 278 left tumbles out of 400 around the expected 250, so an
    // even split, at 200, would fail.
    EXPECT_NEAR(static_cast<double>(left) / kRuns, 5.0 / 8.0, 0.07);
}

// Where nothing draws, what only shows stays still (the wheels, the needle, the speed streaks) while
// the ride and the world's random numbers go exactly as where it is drawn.
TEST(PlayerBikeUndrawn, OnlyWhatShowsStaysStillAndTheRideIsTheSame) {
    // What one ride leaves behind, copied out so that it can be compared after that ride's world
    // is gone.
    struct Seen {
        std::uint64_t randomState;
        glm::vec3 bikePosition;
        glm::quat wheel, needle;
        glm::vec3 streak;
    };
    auto ride = [](bool drawn) {
        // Set before the rig exists, so the world and the bike are built under the chosen setting.
        // Both rides use seed 3, without which their random states could not be compared.
        content::setPresentation({.drawn = drawn, .heard = false});
        testsupport::RaceRig rig(3);
        playerBIKEControl& bike = rig.spawnBike(0);
        rig.enableHudInput(true);
        rig.h.frames(1);
        rig.hud->RacePressed(true);  // racing: the boost's streaks on
        const engine::Transform& wheel = *bike.wheelObjs.at(0);
        const engine::Transform& streak = *rig.speedParticle->transform().children().at(0);
        const glm::quat wheelBefore = wheel.localRotation();
        const glm::quat needleBefore = rig.hud->speedoMeterNeedle->rotation();
        rig.h.frames(1);
        const glm::vec3 streakBefore = streak.localPosition();
        rig.h.frames(30);
        EXPECT_TRUE(rig.speedParticle->activeInHierarchy());
        const Seen seen{rig.h.world.random().state(), bike.transform().position(), wheel.localRotation(),
                        rig.hud->speedoMeterNeedle->rotation(), streak.localPosition()};
        // One comparison covers both rides: the rotation has to change when drawn is true and must
        // stay the same when it is false. The needle and streak checks work the same way.
        EXPECT_EQ(seen.wheel != wheelBefore, drawn) << "the wheels turn only where drawn";
        EXPECT_EQ(seen.needle != needleBefore, drawn) << "the needle turns only where drawn";
        EXPECT_EQ(seen.streak != streakBefore, drawn) << "the streaks run only where drawn";
        const auto& tweens = engine::require(rig.h.world.findService<engine::TweenSystem>(), "tweens");
        // Counted just before the coins appear, so that only the tweens they start are measured:
        // six for this line when drawn, none otherwise.
        const size_t tweening = tweens.activeCount();
        rig.h.world.instantiate(coinGroupTemplate(CoinPattern::Line));
        EXPECT_EQ(tweens.activeCount() - tweening, drawn ? 6u : 0u) << "a coin spins only where drawn";
        // The statics and the presentation setting belong to the process and not to the rig, so
        // without these two calls the next ride or test would inherit them.
        resetProcessState();
        content::setPresentation({});
        return seen;
    };
    const Seen drawn = ride(true), undrawn = ride(false);
    // Equal states mean both rides took the same draws. Skipping a draw where nothing shows would
    // shift every later random result, so the comparison is exact, as it is for the position.
    EXPECT_EQ(drawn.randomState, undrawn.randomState) << "the needle's tremble is drawn either way";
    EXPECT_EQ(drawn.bikePosition, undrawn.bikePosition);
}

}  // namespace
}  // namespace game
