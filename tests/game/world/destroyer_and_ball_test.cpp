// Two small out-of-view behaviours: Destroyer, and the tap-target ball that replaces itself.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/destroyer.h"
#include "game/world/move_topoint.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Common ground for behaviours that react to leaving the view: a tagged main camera whose far
// plane is at 200, and visible() to make a unit box with a renderer. An object can be put out of
// view by moving it past the far plane or behind the camera.
class OutOfView : public ::testing::Test {
protected:
    testsupport::HeadlessWorld h;
    engine::Camera* camera = nullptr;
    void SetUp() override {
        engine::GameObject& cam = h.world.createObject("camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        camera->farClipPlane = 200.0f;
    }
    engine::GameObject& visible(const char* name, glm::vec3 at) {
        engine::GameObject& g = h.world.createObject(name);
        g.transform().setPosition(at);
        g.addComponent<engine::MeshRenderer>(engine::Mesh::box(glm::vec3(1.0f)), engine::Material::create());
        return g;
    }
};

TEST_F(OutOfView, DestroyerRemovesItsObjectTheMomentNoCameraSeesIt) {
    engine::GameObject& block = visible("block", {0, 0, 20});
    block.addComponent<Destroyer>();
    engine::Ref<engine::GameObject> ref = block;
    // Three frames at z 20, well inside the far plane, show that the block stays for as long as it
    // is seen.
    h.frames(3);
    EXPECT_TRUE(ref);
    block.transform().setPosition({0, 0, 500});  // beyond the far plane, ahead of everything
    h.frames(1);
    EXPECT_FALSE(ref);
}

// Adds two markers and a ball template to the camera fixture. Tests instantiate the ball from the
// template, step a frame so that it has started, and then tap the screen centre to send it off.
// The ball's own replacement comes from the same template, so a copy has the same setup as the
// first.
class Ball : public OutOfView {
protected:
    // Being 5 units to the side keeps the ball's own collider out of the ray that a tap at the
    // screen centre casts.
    static constexpr glm::vec3 kStart{5.0f, 0.0f, 10.0f};
    engine::GameObject* start = nullptr;
    engine::GameObject* end = nullptr;
    engine::Template effect{"spark",
                            [](engine::World& w) -> engine::GameObject& { return w.createObject("spark"); }};
    engine::Template ballTemplate;

    void SetUp() override {
        // The base SetUp has to run as well, since it creates the camera that the taps and the
        // visibility checks depend on.
        OutOfView::SetUp();
        start = &h.world.createObject("start");
        start->transform().setPosition(kStart);  // off the screen's centre line, where the taps go
        end = &h.world.createObject("end");
        end->transform().setPosition(kStart + glm::vec3(0, 0, 20));  // a journey of 20 units
        // The lambda captures the fixture and reads its fields when a ball is built, not when the
        // template is defined. That lets the ball receive ballTemplate itself, which is complete
        // by then, and pass it on to its replacement.
        ballTemplate = {"ball", [this](engine::World& w) -> engine::GameObject& {
                            engine::GameObject& g = w.createObject("ball");
                            g.transform().setPosition(kStart);
                            g.addComponent<engine::MeshRenderer>(engine::Mesh::sphere(0.5f),
                                                                 engine::Material::create());
                            g.addComponent<engine::Rigidbody>().setIsKinematic(true);
                            g.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
                            auto& b = g.addComponent<moveTopoint>();
                            b.startMarker = start->transform();
                            b.endMarker = end->transform();
                            // At 10 units per second the 20 units between the markers take 2
                            // seconds, so the flight fraction grows by 0.5 per second.
                            b.speed = 10.0f;
                            b.effect = effect;
                            b.ballTemplate = ballTemplate;
                            return g;
                        }};
    }
    // The box is 1 deep, so the face towards the camera lies 0.5 before the given z: 59.5 for a
    // target at 60.
    engine::GameObject& target(glm::vec3 at) {
        engine::GameObject& g = h.world.createObject("target");
        g.transform().setPosition(at);
        g.addComponent<engine::BoxCollider>(glm::vec3(4.0f, 4.0f, 1.0f));
        return g;
    }
    // A whole tap takes two frames, one with the button down and one with it up. Time moves on
    // meanwhile, so a test must read the clock after the tap when it works out where the ball
    // should be.
    void tapAtScreenCentre() {
        const glm::vec2 centre = engine::Camera::screenSize(h.world) * 0.5f;
        h.input.feedPointerButton(true, centre);
        h.frames(1);
        h.input.feedPointerButton(false, centre);
        h.frames(1);
    }
};

TEST_F(Ball, FliesFromItsStartTowardTheTappedPointAtItsSpeed) {
    target({0, 0, 60});
    engine::GameObject& ball = h.world.instantiate(ballTemplate);
    auto& b = *ball.getComponent<moveTopoint>();
    h.frames(1);
    // Kept because the flight fraction is measured from here and not from the tap.
    const double created = h.world.time().time;  // the ball's start
    EXPECT_FALSE(b.flying());
    tapAtScreenCentre();  // the ray meets the target's face at z 59.5, within 100 units
    ASSERT_TRUE(b.flying());
    EXPECT_NEAR(b.target().z, 59.5f, 1e-3f);
    // The fraction counts from the ball's creation: (now - created) x 10 / 20 of the way.
    const float f = static_cast<float>(h.world.time().time - created) * 10.0f / 20.0f;
    // One second after creation, for instance, the fraction is 0.5 and z would be 10 + 49.5 x 0.5
    // = 34.75. The marker distance of 20 sets the pace even though the tapped point is further
    // away.
    const glm::vec3 expected = kStart + (b.target() - kStart) * f;
    EXPECT_NEAR(ball.transform().position().z, expected.z, 1e-3f);
    EXPECT_NEAR(ball.transform().position().x, expected.x, 1e-3f);
    // The fraction reaches 1 two seconds after creation, so this wait outlasts the flight.
    h.seconds(2.5);
    // The range of 58.4 to 59.6 accepts a ball whose centre reaches the tapped point as well as
    // one stopped half a unit short by its own box.
    EXPECT_NEAR(ball.transform().position().z, 59.5f - 0.5f, 0.6f) << "stopped at the target";
}

TEST_F(Ball, IgnoresTapsThatHitNothingWithinReach) {
    // The near face is at z 149.5, on the ray's line but too far away, so it is the distance that
    // makes the tap fail.
    target({0, 0, 150});  // beyond 100 units
    engine::GameObject& ball = h.world.instantiate(ballTemplate);
    h.frames(1);
    tapAtScreenCentre();
    EXPECT_FALSE(ball.getComponent<moveTopoint>()->flying());
}

TEST_F(Ball, ContactLogsPushesAndLeavesAShortLivedEffect) {
    engine::GameObject& crate = h.world.createObject("crate");
    crate.transform().setPosition({0, 0, 40});
    auto& crateBody = crate.addComponent<engine::Rigidbody>();
    // Without this the crate would fall away from the line of the tap before the ball arrived.
    crateBody.setUseGravity(false);
    crate.addComponent<engine::BoxCollider>(glm::vec3(3.0f));
    engine::GameObject& ball = h.world.instantiate(ballTemplate);
    auto& b = *ball.getComponent<moveTopoint>();
    h.frames(1);
    tapAtScreenCentre();
    ASSERT_TRUE(b.flying());
    // Contact is what ends this flight, so the wait stops at the collision and the checks below
    // follow closely on it.
    ASSERT_TRUE(h.until([&] { return !b.flying(); }, 300));
    EXPECT_TRUE(h.log.contains("Collision name crate"));
    h.frames(2);
    EXPECT_GT(crateBody.velocity().z, 0.0f) << "pushed along the ball's forward axis";
    EXPECT_NE(h.world.find("spark"), nullptr);
    // The effect is present two frames after the contact and must be gone 0.35 seconds later.
    h.seconds(0.35);
    EXPECT_EQ(h.world.find("spark"), nullptr);
}

TEST_F(Ball, OutOfViewItIsReplacedByAFreshCopyAtItsStart) {
    engine::GameObject& ball = h.world.instantiate(ballTemplate);
    // Needed to tell the two balls apart: the copy has the same name, so a search by name alone
    // could not show that the first one went.
    engine::Ref<engine::GameObject> old = ball;
    h.frames(2);
    ball.transform().setPosition({0, 0, -50});  // behind the camera
    h.frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(h.log.count(" destroyed BALLLLLLL  "), 1);
    EXPECT_EQ(h.log.count("Created for time 0"), 1);
    engine::GameObject* copy = h.world.find("ball");
    ASSERT_NE(copy, nullptr);
    // The template's builder sets the position, so the copy appears at kStart and not at z -50
    // where the old ball was lost.
    EXPECT_EQ(copy->transform().position(), kStart);
    EXPECT_FALSE(copy->getComponent<moveTopoint>()->flying());
}

}  // namespace
}  // namespace game
