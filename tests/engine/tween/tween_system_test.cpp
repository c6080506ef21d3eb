/*
 * Starts tweens in a world that is stepped by hand and checks where transforms, values and
 * callbacks stand after a known number of frames. The Tweens calls reach the TweenSystem through
 * the world of the object they are given, and stepping that world moves the tweens on. End values
 * are often compared exactly, because a finished tween has to land on its target and not just near
 * it.
 */
#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <map>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr double kDt = 0.125;  // exact in binary, so frame counts are exact

class TweenTest : public ::testing::Test {
protected:
    // The world has to stay first: members are initialised in declaration order, and both
    // references below are bound to things the world holds.
    World world{7};
    TweenSystem& tweens = world.addService(std::make_unique<TweenSystem>());
    GameObject& box = world.createObject("box");

    // Rounds to the nearest whole number of steps, because a quotient such as 0.3 / 0.02 may fall
    // just under 15 and a plain cast would then drop a step. With kDt, one second is 8 steps.
    void run(double seconds, double dt = kDt) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) world.step(dt);
    }
    Transform& tr() { return box.transform(); }
};

void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this limit accepts
// a difference of about half a degree.
bool sameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST_F(TweenTest, MoveUsesWorldSpaceAndEaseOutExpoByDefaultAndLandsExactly) {
    GameObject& parent = world.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    // Passing false keeps the local position, so the box takes on the parent's offset. Without
    // that offset the test could not tell world space from local space.
    tr().setParent(&parent.transform(), false);  // box at world (10, 0, 0)

    Tween t = Tweens::moveTo(box, {0, 4, 0}, 1.0);
    run(0.5);
    const float e = evaluate(Ease::OutExpo, 0.5f);
    expectVec(tr().position(), glm::vec3(10, 0, 0) * (1 - e) + glm::vec3(0, 4, 0) * e);
    run(0.5);
    EXPECT_EQ(tr().position(), glm::vec3(0, 4, 0));
    EXPECT_FALSE(t.isActive());

    Tweens::moveTo(box, {1, 2, 3}, 0.5).local().ease(Ease::Linear);
    run(0.5);
    EXPECT_EQ(tr().localPosition(), glm::vec3(1, 2, 3));
    expectVec(tr().position(), {11, 2, 3});
}

TEST_F(TweenTest, ANewTweenReplacesOnlyTheRunningOneOfItsKind) {
    int firstMoveCompleted = 0, rotateCompleted = 0;
    Tween first = Tweens::moveTo(box, {10, 0, 0}, 1.0).onComplete([&] { ++firstMoveCompleted; });
    Tweens::rotateTo(box, glm::vec3(0, 90, 0), 1.0).onComplete([&] { ++rotateCompleted; });
    Tweens::value(box, 0, 1, 1.0);
    run(0.5);
    const glm::vec3 where = tr().position();

    Tween second = Tweens::moveBy(box, {0, 0, 5}, 1.0);  // moveBy is a movement too
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(tweens.isTweening(box, TweenKind::Rotate));
    EXPECT_TRUE(tweens.isTweening(box, TweenKind::Value));
    run(1.0);
    expectVec(tr().position(), where + glm::vec3(0, 0, 5));  // from where the first one was stopped
    EXPECT_TRUE(sameRotation(tr().rotation(), Transform::euler({0, 90, 0})));
    EXPECT_EQ(firstMoveCompleted, 0);
    EXPECT_EQ(rotateCompleted, 1);
    EXPECT_FALSE(second.isActive());

    // Other objects' tweens of the same kind are unaffected.
    GameObject& other = world.createObject("other");
    Tweens::scaleTo(box, {2, 2, 2}, 1.0);
    Tween otherScale = Tweens::scaleTo(other, {3, 3, 3}, 1.0);
    Tweens::scaleTo(box, {4, 4, 4}, 1.0);
    EXPECT_TRUE(otherScale.isActive());
}

TEST_F(TweenTest, RotationsReachEulerTargetsInEitherSpaceAndRotateBySpinsByTheAngle) {
    GameObject& parent = world.createObject("parent");
    parent.transform().setRotation(Transform::euler({0, 90, 0}));
    tr().setParent(&parent.transform(), false);

    Tweens::rotateTo(box, glm::vec3(-30, 0, 0), 0.5);
    run(0.5);
    EXPECT_TRUE(sameRotation(tr().rotation(), Transform::euler({-30, 0, 0})));
    Tweens::rotateTo(box, glm::vec3(0, 0, 180), 0.5).local();
    run(0.5);
    EXPECT_TRUE(sameRotation(tr().localRotation(), Transform::euler({0, 0, 180})));

    // A full turn about the world x axis ends where it began but passes the opposite side half-way.
    const glm::quat before = tr().rotation();
    // Start and end are the same rotation here, so blending between the two orientations would not
    // move the box at all. The half-way check holds only if the angle itself runs from 0 to 360.
    Tweens::rotateBy(box, {360, 0, 0}, 1.0).ease(Ease::Linear);
    run(0.5);
    EXPECT_TRUE(sameRotation(tr().rotation(), Transform::euler({180, 0, 0}) * before));
    run(0.5);
    EXPECT_TRUE(sameRotation(tr().rotation(), before));
    // In local space it turns about the object's own axes.
    const glm::quat localBefore = tr().localRotation();
    Tweens::rotateBy(box, {90, 0, 0}, 0.5).local();
    run(0.5);
    EXPECT_TRUE(sameRotation(tr().localRotation(), localBefore * Transform::euler({90, 0, 0})));
}

// The target equals the original scale, so a start value read at the call would leave nothing to
// animate. It is read when the delay ends, after the scale was set to zero. Delay and duration
// take 8 + 4 steps: the tween is half-way after 10, still active after 11 and finished after 12.
TEST_F(TweenTest, DelayWaitsThenTakesTheStartValueWhenItBegins) {
    const glm::vec3 original = tr().localScale();
    Tween t = Tweens::scaleTo(box, original, 0.5).ease(Ease::OutQuad).delay(1.0);
    run(0.5);
    tr().setLocalScale({0, 0, 0});  // hidden until the delay is over, then grows from nothing
    run(0.5);
    EXPECT_EQ(tr().localScale(), glm::vec3(0));
    run(0.25);
    expectVec(tr().localScale(), original * evaluate(Ease::OutQuad, 0.5f));
    run(0.125);
    EXPECT_TRUE(t.isActive());
    run(0.125);
    EXPECT_EQ(tr().localScale(), original);
    EXPECT_FALSE(t.isActive());
}

// Both tweens cover 8 units in 1 second and stand at 4 after 0.5 s. With time scale 0, a further
// 0.25 s takes only the unscaled one to 6. The held tween then needs just its remaining 0.5 s, so
// paused time does not count towards its duration.
TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotThoseThatIgnoreIt) {
    GameObject& hud = world.createObject("hud");
    Tween scaled = Tweens::moveTo(box, {8, 0, 0}, 1.0).ease(Ease::Linear);
    Tween unscaled = Tweens::moveTo(hud, {8, 0, 0}, 1.0).ease(Ease::Linear).ignoreTimeScale();
    run(0.5);
    world.setTimeScale(0);
    run(0.25);
    expectVec(tr().position(), {4, 0, 0});
    expectVec(hud.transform().position(), {6, 0, 0});
    run(10);
    expectVec(tr().position(), {4, 0, 0});
    EXPECT_TRUE(scaled.isActive());
    EXPECT_EQ(hud.transform().position(), glm::vec3(8, 0, 0));
    world.setTimeScale(1);
    run(0.5);
    EXPECT_EQ(tr().position(), glm::vec3(8, 0, 0));
    EXPECT_FALSE(scaled.isActive());
}

TEST_F(TweenTest, PunchBumpsTheScaleAndSettlesBackEvenWhenPunchedAgainMidway) {
    tr().setLocalScale({2, 2, 2});
    Tweens::punchScale(box, {1, 1, 0}, 0.3);
    float biggest = 0;
    for (int i = 0; i < 6; ++i) {
        world.step(0.02);
        // The second punch starts 0.04 s into the first, while the scale is raised. It must still
        // settle on the resting scale of 2; taking the raised scale as its base would leave the
        // box larger after the tap.
        if (i == 1) Tweens::punchScale(box, {1, 1, 0}, 0.3);  // a second tap while bumped
        biggest = std::max(biggest, tr().localScale().x);
        EXPECT_EQ(tr().localScale().z, 2.0f);
    }
    EXPECT_GT(biggest, 2.5f);
    run(0.3, 0.02);
    EXPECT_EQ(tr().localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweenTest, ShakeEndsAtTheStartAndKeepsOtherMovement) {
    tr().setPosition({5, 1, 0});
    Tween shake = Tweens::shakePosition(box, {1, 1, 1}, 1.6);
    float furthest = 0;
    for (int i = 0; i < 8; ++i) {
        world.step(kDt);
        furthest = std::max(furthest, glm::length(tr().position() - glm::vec3(5, 1, 0)));
    }
    EXPECT_GT(furthest, 0.1f);
    run(1.0);
    EXPECT_FALSE(shake.isActive());
    EXPECT_EQ(tr().position(), glm::vec3(5, 1, 0));

    // Something else moving the object (a following camera) keeps moving it while it shakes.
    struct Drift : Behaviour {
        void update() override { transform().translate({0, 0, 1}, Space::World); }
    };
    Drift& drift = box.addComponent<Drift>();
    // The drift adds 1 along z per frame, so 8 frames give z = 8. That holds only if the shake
    // adds and removes its own offset; writing start plus offset each frame would wipe out the
    // drift.
    Tweens::shakePosition(box, {1, 1, 1}, 1.0);
    run(1.0);
    drift.setEnabled(false);
    run(0.25);
    expectVec(tr().position(), {5, 1, 8}, 1e-4f);
}

// Registers its methods under the names that by-name callbacks look up. Its completion starts a
// new tween while the old one is just finishing, so the system must accept tweens added from
// inside a callback. The check on the completed count ends the chain after one more round.
class Counter : public Behaviour {
public:
    std::vector<float> distances;
    int completed = 0;
    void awake() override {
        registerFloatCall("changeDistanceText", [this](float v) { distances.push_back(v); });
        registerCall("totalOverTakes", [this] {
            ++completed;
            // The completion chains the next count on the same object, as the results screen does.
            if (completed == 1) Tweens::value(gameObject(), 0, 7, 1.0).onComplete(*this, "totalOverTakes");
        });
    }
};

TEST_F(TweenTest, NumberTweenCallsItsStepAndCompletionMethodsByName) {
    Counter& c = box.addComponent<Counter>();
    Tweens::value(box, 0, 1234, 1.0)
        .ease("easeInOutCubic")
        .onUpdate(c, "changeDistanceText")
        .onComplete(c, "totalOverTakes");
    run(1.0);
    // One second is 8 steps and each reports a value, the finishing one included. Index 1 is the
    // second step, at t = 0.25, and the last value is the exact target.
    ASSERT_EQ(c.distances.size(), 8u);
    EXPECT_TRUE(std::is_sorted(c.distances.begin(), c.distances.end()));
    EXPECT_NEAR(c.distances[1], 1234 * evaluate(Ease::InOutCubic, 0.25f), 1e-2f);
    EXPECT_EQ(c.distances.back(), 1234.0f);
    EXPECT_EQ(c.completed, 1);
    run(1.0);
    EXPECT_EQ(c.completed, 2);
    EXPECT_EQ(tweens.activeCount(), 0u);

    // A name the behaviour did not register is reported once; the tween still runs out.
    Log::Capture log;
    int done = 0;
    Tweens::value(box, 0, 1, 0.5).onUpdate(c, "noSuchMethod").onComplete([&] { ++done; });
    run(0.5);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("noSuchMethod"));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LoopsRepeatAndPingPongComesBack) {
    std::vector<float> values;
    int completed = 0;
    Tweens::value(box, 0, 1, 0.5)
        .ease(Ease::Linear)
        .loop(LoopType::PingPong, 2)
        .onUpdate([&](float v) { values.push_back(v); })
        .onComplete([&] { ++completed; });
    // The loop count is in passes: 2 means once up and once down at 0.5 s each, which makes 8
    // steps. Completion waits for the last pass.
    run(1.0);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(completed, 1);

    Tween forever = Tweens::moveBy(box, {1, 0, 0}, 0.5).loop(LoopType::Loop);
    run(10);
    EXPECT_TRUE(forever.isActive());
}

// Neither destroying an object nor stopAll counts as completing, so no completion callback runs in
// either case. The other object's move still finishes, since stopAll works on one object.
TEST_F(TweenTest, DestroyedObjectsDropTheirTweensSilentlyAndStopAllEndsEveryKind) {
    GameObject& doomed = world.createObject("doomed");
    int completions = 0;
    Tweens::moveTo(doomed, {1, 1, 1}, 1.0).onComplete([&] { ++completions; });
    Tweens::fadeTo(doomed, 0, 1.0);
    Tweens::moveTo(box, {3, 0, 0}, 1.0).onComplete([&] { ++completions; });
    Tweens::scaleTo(box, {2, 2, 2}, 1.0);
    GameObject& other = world.createObject("other");
    Tween otherMove = Tweens::moveTo(other, {2, 0, 0}, 1.0);

    Log::Capture log;
    world.destroy(doomed);
    run(0.25);
    Tweens::stopAll(box);
    EXPECT_FALSE(tweens.isTweening(box));
    const glm::vec3 stoppedAt = tr().position();
    run(1.0);
    EXPECT_EQ(tr().position(), stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(otherMove.isActive());
    EXPECT_EQ(other.transform().position(), glm::vec3(2, 0, 0));
    for (const std::string& l : log.lines()) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
}

TEST_F(TweenTest, FadeGoesThroughTheInstalledOpacityHandler) {
    std::map<GameObject*, float> opacity{{&box, 0.0f}};
    tweens.setOpacityHandler([&](GameObject& o) { return opacity[&o]; },
                             [&](GameObject& o, float v) { opacity[&o] = v; });
    Tweens::fadeTo(box, 1.0f, 1.0).ease(Ease::Linear);
    run(0.5);
    EXPECT_FLOAT_EQ(opacity[&box], 0.5f);
    run(0.5);
    EXPECT_EQ(opacity[&box], 1.0f);
}

// Two objects fade without a handler, yet one line is logged, so the report is not repeated per
// object or per frame. The 4 steps cover 0.5 s, twice the length of the fades.
TEST(TweenWithoutHandler, FadeWithoutAnOpacityHandlerIsReportedOnceAndStillCompletes) {
    World world;
    world.addService(std::make_unique<TweenSystem>());
    GameObject& logo = world.createObject("logo");
    Log::Capture log;
    int done = 0;
    Tweens::fadeTo(logo, 1.0f, 0.25).onComplete([&] { ++done; });
    Tweens::fadeTo(world.createObject("other"), 1.0f, 0.25);
    for (int i = 0; i < 4; ++i) world.step(kDt);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(done, 1);
}

// The starting call itself throws, before any step is taken.
TEST(TweenWithoutSystem, StartingATweenWithoutATweenSystemIsAMissingReference) {
    World world;
    GameObject& o = world.createObject("o");
    EXPECT_THROW(Tweens::moveTo(o, {1, 0, 0}, 1.0), MissingReference);
}

}  // namespace
}  // namespace engine
