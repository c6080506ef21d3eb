#include "game/shop/tweens.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "support/headless_world.h"

namespace game {
namespace {

using Kind = tweens::Tweenbuttons;

// An object resting at a local position under a parent, carrying the entrance, inactive until shown.
struct Entrance {
    testsupport::HeadlessWorld h;
    engine::GameObject& parent = h.world.createObject("Panel");
    engine::GameObject& object = h.world.createObject("Button", &parent.transform());
    tweens* entrance = nullptr;

    Entrance(Kind kind, glm::vec3 rest, glm::vec3 parentDegrees = glm::vec3(0.0f), float parentScale = 1.0f) {
        parent.transform().setLocalScale(glm::vec3(parentScale));
        parent.transform().setLocalRotation(glm::quat(glm::radians(parentDegrees)));
        object.transform().setLocalPosition(rest);
        object.setActive(false);  // before the entrance is added, or it would play at once
        entrance = &object.addComponent<tweens>();
        entrance->buttonTween = kind;
        h.frames(1);
    }
    glm::vec3 at() const { return object.transform().localPosition(); }
};

void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(TweensTest, EachKindStartsAtItsOffsetAndArrivesAfterOneSecond) {
    struct Case {
        Kind kind;
        glm::vec3 rest, parentDegrees, start, end;
        float parentScale = 1.0f;
    };
    const glm::vec3 none(0.0f);
    const Case cases[] = {
        {Kind::slideToRightSide, {0, 5, 0}, none, {20, 5, 0}, {0, 5, 0}},
        {Kind::slideToLeftSide, {0, 5, 0}, none, {-20, 5, 0}, {0, 5, 0}},
        {Kind::bringToTop, {1, 0, 0}, none, {1, 40, 0}, {1, 0, 0}},
        {Kind::bringToDown, {1, 0, 0}, none, {1, -40, 0}, {1, 0, 0}},
        {Kind::inGameEndScroller, {3, 2, 0}, none, {3, 2, 0}, {0, 0, 0}},
        // The offset follows the object's own frame: a parent turned 90 degrees about z turns its +x
        // into the world's +y, and the local position moves along local x as before.
        {Kind::slideToRightSide, {0, 5, 0}, {0, 0, 90}, {20, 5, 0}, {0, 5, 0}},
        // World units: under a parent scaled 2, 20 world units are 10 local ones.
        {Kind::slideToRightSide, {0, 5, 0}, none, {10, 5, 0}, {0, 5, 0}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Entrance e(c.kind, c.rest, c.parentDegrees, c.parentScale);
        const glm::vec3 worldRest = e.object.transform().position();
        e.object.setActive(true);
        expectNear(e.at(), c.start, "at once");
        if (c.kind == Kind::slideToRightSide) {
            const glm::vec3 moved = e.object.transform().position() - worldRest;
            expectNear(moved, e.object.transform().right() * 20.0f, "along its own +x");
        }
        e.h.seconds(0.5);
        EXPECT_GT(glm::length(e.at() - c.end), 0.01f) << "still on its way half-way";
        e.h.seconds(0.55);
        expectNear(e.at(), c.end, "after 1 s");
        e.h.seconds(3.0);
        expectNear(e.at(), c.end, "stays");
        EXPECT_TRUE(e.object.activeSelf());
        e.object.setActive(false);
        expectNear(e.at(), c.rest, "back at rest when hidden");
    }
}

TEST(TweensTest, DisableOnCompleteHidesItTwoAndAHalfSecondsAfterShowing) {
    Entrance e(Kind::bringToDown, {2, 1, 0});
    e.entrance->canDisableOnComplete = true;
    e.object.setActive(true);
    e.h.seconds(2.4);
    EXPECT_TRUE(e.object.activeSelf());
    e.h.seconds(0.15);
    EXPECT_FALSE(e.object.activeSelf());
    expectNear(e.at(), {2, 1, 0}, "at rest");
    // The next showing plays the same entrance from the same resting place.
    e.object.setActive(true);
    expectNear(e.at(), {2, -39, 0}, "same entrance");
}

TEST(TweensTest, HiddenHalfWayItRestsAtOnceAndTheSlideDoesNotCarryOn) {
    Entrance e(Kind::slideToLeftSide, {0, 5, 0});
    e.entrance->canDisableOnComplete = true;
    e.object.setActive(true);
    e.h.seconds(0.5);
    e.object.setActive(false);
    expectNear(e.at(), {0, 5, 0}, "at once");
    e.h.seconds(1.0);
    expectNear(e.at(), {0, 5, 0}, "the slide stopped");
    // Shown again before the old hide would have fired: it stays up for its own full time.
    e.object.setActive(true);
    e.h.seconds(2.0);
    EXPECT_TRUE(e.object.activeSelf());
    e.h.seconds(0.6);
    EXPECT_FALSE(e.object.activeSelf());
}

TEST(TweensTest, UnknownKindStartsNothing) {
    Entrance e(static_cast<Kind>(7), {1, 2, 3});
    e.entrance->canDisableOnComplete = true;
    e.object.setActive(true);
    e.h.seconds(3.0);
    expectNear(e.at(), {1, 2, 3}, "untouched");
    EXPECT_TRUE(e.object.activeSelf());
}

}  // namespace
}  // namespace game
