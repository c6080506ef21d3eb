// Visibility comes from camera frustums only, so it runs headless exactly as with a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_services.h"
#include "engine/render/screen.h"

namespace {

using namespace engine;

struct VisibilityCounter : Behaviour {
    int visible = 0;
    int invisible = 0;
    void onBecameVisible() override { ++visible; }
    void onBecameInvisible() override { ++invisible; }
};

// A camera at the origin looking along +z and a car 10 units in front of it.
struct Scene {
    Scene() {
        installRenderServices(world);
        GameObject& c = world.createObject("camera");
        cam = &c.addComponent<Camera>();
        cam->farClipPlane = 100.0f;
        target = &world.createObject("car");
        target->transform().setPosition({0, 0, 10});
        target->addComponent<MeshRenderer>(Mesh::box({2, 1, 4}), nullptr);
        counter = &target->addComponent<VisibilityCounter>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    World world;
    Camera* cam = nullptr;
    GameObject* target = nullptr;
    VisibilityCounter* counter = nullptr;
};

class Visibility : public ::testing::Test, protected Scene {};

struct LoseSight {
    const char* name;
    std::function<void(Camera&, GameObject&)> apply;
};

TEST_F(Visibility, LosingEveryCameraFiresOnBecameInvisibleExactlyOnce) {
    const LoseSight cases[] = {
        {"moved behind the camera",
         [](Camera&, GameObject& g) {
             g.transform().setPosition({0, 0, -10});
         }},
        {"moved past the far plane",
         [](Camera&, GameObject& g) {
             g.transform().setPosition({0, 0, 150});
         }},
        {"moved off to the side",
         [](Camera&, GameObject& g) {
             g.transform().setPosition({60, 0, 10});
         }},
        {"camera switched off", [](Camera& c, GameObject&) { c.setEnabled(false); }},
        {"layer left the culling mask", [](Camera& c, GameObject&) { c.cullingMask = ~1u; }},
    };
    for (const LoseSight& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        fresh.frames(3);
        ASSERT_EQ(fresh.counter->visible, 1);
        ASSERT_EQ(fresh.counter->invisible, 0);
        c.apply(*fresh.cam, *fresh.target);
        fresh.frames(5);
        EXPECT_EQ(fresh.counter->invisible, 1);
        EXPECT_EQ(fresh.counter->visible, 1);
        EXPECT_FALSE(fresh.target->getComponent<MeshRenderer>()->isVisible());
    }
}

TEST_F(Visibility, StaysVisibleWhileAnyCameraSeesIt) {
    GameObject& other = world.createObject("rear camera");
    other.transform().setPosition({0, 0, 40});
    other.transform().setEulerAngles({0, 180, 0});  // looking back toward -z
    other.addComponent<Camera>();
    frames(2);
    target->transform().setPosition({0, 0, 20});  // behind nobody: both see it
    cam->setEnabled(false);
    frames(3);
    EXPECT_EQ(counter->visible, 1);
    EXPECT_EQ(counter->invisible, 0);
    target->transform().setPosition({0, 0, 60});  // behind the rear camera, no front camera
    frames(3);
    EXPECT_EQ(counter->invisible, 1);
}

TEST_F(Visibility, NeverSeenMeansNoCallbacksAndComingBackIsVisibleAgain) {
    target->transform().setPosition({0, 0, -50});
    frames(5);
    EXPECT_EQ(counter->visible, 0);
    EXPECT_EQ(counter->invisible, 0);
    target->transform().setPosition({0, 0, 10});
    frames(1);
    EXPECT_EQ(counter->visible, 1);
}

// The frustum's width follows the screen aspect: a portrait screen does not see what a wide one does.
TEST_F(Visibility, UsesTheScreenAspect) {
    target->transform().setPosition({12, 0, 20});
    Screen::of(world).setSize(1920, 1080);
    frames(1);
    EXPECT_EQ(counter->visible, 1);
    Screen::of(world).setSize(640, 1136);
    frames(1);
    EXPECT_EQ(counter->invisible, 1);
}

// Following a moving parent: the cached world bounds must notice an ancestor's move.
TEST_F(Visibility, ChildRendererFollowsItsParentsMove) {
    GameObject& parent = world.createObject("truck");
    GameObject& body = world.createObject("body", &parent.transform());
    body.transform().setLocalPosition({0, 0, 10});
    auto& r = body.addComponent<MeshRenderer>(Mesh::box({1, 1, 1}), nullptr);
    frames(1);
    ASSERT_TRUE(r.isVisible());
    parent.transform().setPosition({0, 0, -30});
    frames(1);
    EXPECT_FALSE(r.isVisible());
    EXPECT_NEAR(r.worldBounds().center().z, -20.0f, 1e-4f);
}

}  // namespace

namespace {

// Only listened renderers are tracked each pass; the rest answer when asked, and a listener that
// arrives late sees changes from then on, never a made-up one for what happened before it came.
TEST_F(Visibility, UnlistenedRenderersAnswerOnDemandAndLateListenersSeeOnlyRealChanges) {
    GameObject& sign = world.createObject("sign");
    sign.transform().setPosition({0, 0, 30});
    auto& r = sign.addComponent<MeshRenderer>(Mesh::box({1, 1, 1}), nullptr);
    frames(2);
    EXPECT_TRUE(r.isVisible());
    sign.transform().setPosition({0, 0, -30});
    EXPECT_FALSE(r.isVisible()) << "asked between passes: the bounds as they are now";

    sign.transform().setPosition({0, 0, 30});
    frames(2);
    std::vector<bool> changes;
    r.onVisibilityChanged = [&](bool v) { changes.push_back(v); };
    frames(2);
    EXPECT_TRUE(changes.empty()) << "it was visible all along";
    sign.transform().setPosition({0, 0, -30});
    frames(1);
    EXPECT_EQ(changes, std::vector<bool>{false});

    // A listening behaviour added to a live object counts from the next pass.
    GameObject& board = world.createObject("board");
    board.transform().setPosition({0, 0, 30});
    board.addComponent<MeshRenderer>(Mesh::box({1, 1, 1}), nullptr);
    frames(2);
    auto& late = board.addComponent<VisibilityCounter>();
    frames(1);
    board.transform().setPosition({0, 0, -30});
    frames(1);
    EXPECT_EQ(late.visible, 0);
    EXPECT_EQ(late.invisible, 1);
}

// Listeners that go are no longer served: a destroyed listening behaviour and a cleared
// onVisibilityChanged hear nothing more, while the renderers still answer when asked.
TEST_F(Visibility, ListenersThatGoHearNothingMoreAndTheRendererAnswersOnDemand) {
    GameObject& sign = world.createObject("sign");
    sign.transform().setPosition({0, 0, 30});
    auto& r = sign.addComponent<MeshRenderer>(Mesh::box({1, 1, 1}), nullptr);
    auto& counter = sign.addComponent<VisibilityCounter>();
    std::vector<bool> changes;
    r.onVisibilityChanged = [&](bool v) { changes.push_back(v); };
    frames(2);
    sign.transform().setPosition({0, 0, -30});
    frames(1);
    ASSERT_EQ(counter.invisible, 1);
    ASSERT_EQ(changes, (std::vector<bool>{true, false}));

    auto& other = world.createObject("watcher").addComponent<VisibilityCounter>();  // no renderer
    world.destroy(counter);
    r.onVisibilityChanged = nullptr;
    frames(1);
    sign.transform().setPosition({0, 0, 30});
    frames(2);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(other.visible + other.invisible, 0);
    EXPECT_TRUE(r.isVisible());
    sign.transform().setPosition({0, 0, -30});
    EXPECT_FALSE(r.isVisible()) << "no longer tracked: asked between passes, the bounds as they are now";
}

struct UpdateOnly : Behaviour {
    void update() override {}
};
struct InheritsUpdateOnly : UpdateOnly {};
class PrivateLate : public Behaviour {
    void lateUpdate() override {}
};
struct SeesOnlyExits : Behaviour {
    void onBecameInvisible() override {}
};

TEST(BehaviourPhases, CountWhatAClassDefinesAndErrTowardCalling) {
    EXPECT_EQ(phase::definedBy<Behaviour>(), 0u);
    EXPECT_EQ(phase::definedBy<UpdateOnly>(), phase::kUpdate);
    EXPECT_EQ(phase::definedBy<InheritsUpdateOnly>(), phase::kUpdate);
    EXPECT_EQ(phase::definedBy<PrivateLate>(), phase::kLateUpdate) << "not accessible: counted as defined";
    EXPECT_EQ(phase::definedBy<SeesOnlyExits>(), phase::kVisibility);
    EXPECT_EQ(phase::definedBy<VisibilityCounter>(), phase::kVisibility);

    World world;
    GameObject& g = world.createObject("g");
    EXPECT_EQ(g.addComponent<PrivateLate>().definedPhases(), phase::kLateUpdate);
    EXPECT_FALSE(g.hasVisibilityListener());
    g.addComponent<SeesOnlyExits>();
    EXPECT_TRUE(g.hasVisibilityListener());
}

}  // namespace
