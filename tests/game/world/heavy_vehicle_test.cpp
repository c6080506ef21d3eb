// At most one heavy vehicle at a time, and a slot that is always given back.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/game.h"
#include "game/player/player_bike_control.h"
#include "game/scenes/race_scene.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/world/just_one_heavy_vechile_on_scene.h"

namespace game {
namespace {

using Slot = JustOneHeavyVechileOnScene;

// The heavy slot is a static flag that outlives any single world, so every test starts by
// resetting it. The slot reacts to a truck leaving the camera's view, which is why the fixture
// supplies a camera and trucks have a drawn body.
class HeavyVehicle : public ::testing::Test {
protected:
    testsupport::HeadlessWorld h;
    void SetUp() override {
        resetProcessState();
        engine::GameObject& cam = h.world.createObject("camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>().farClipPlane = 300.0f;  // looks down +z from the origin
    }
    // A truck with a visible body, in front of the camera.
    engine::GameObject& truck(float z = 50.0f) {
        // The truck wakes only when the scope closes, with its position, renderer and slot
        // component already in place.
        engine::World::BuildScope scope(h.world);
        engine::GameObject& g = h.world.createObject("truck");
        g.transform().setPosition({0.0f, 0.0f, z});
        g.addComponent<engine::MeshRenderer>(engine::Mesh::box({2.5f, 3.5f, 9.0f}),
                                             engine::Material::create());
        g.addComponent<Slot>();
        return g;
    }
    static bool alive(const engine::Ref<engine::GameObject>& g) { return static_cast<bool>(g); }
};

TEST_F(HeavyVehicle, ASecondOneWhileOneIsAdmittedGoesInItsFirstStep) {
    engine::Ref<engine::GameObject> first = truck();
    // This frame admits the first truck; only then is the second one a latecomer.
    h.frames(1);
    EXPECT_TRUE(Slot::isHeavyVechileOnScene);
    engine::Ref<engine::GameObject> second = truck(80.0f);
    h.frames(1);
    EXPECT_TRUE(alive(first));
    EXPECT_FALSE(alive(second));
    EXPECT_TRUE(Slot::isHeavyVechileOnScene) << "the removed one never held the slot";
}

TEST_F(HeavyVehicle, DroppingOutOfViewBehindTheBikeFreesTheSlotAndRemovesItASecondLater) {
    engine::Ref<engine::GameObject> t = truck();
    // The truck has to be in view first, as only something seen can drop out of view.
    h.frames(2);  // admitted and seen
    // Whether a lost truck is behind or ahead is judged against the bike, not the camera. With the
    // bike at z = 500, a truck at -100 is 600 units behind it.
    playerBIKEControl::thisPosition = {0.0f, 0.0f, 500.0f};
    t->transform().setPosition({0.0f, 0.0f, -100.0f});  // behind the camera
    h.frames(1);
    EXPECT_FALSE(Slot::isHeavyVechileOnScene);
    EXPECT_TRUE(alive(t));
    // Takes the slot while the first truck still waits for its removal, so that removal happens
    // with a new holder in place.
    engine::Ref<engine::GameObject> next = truck();
    h.frames(1);
    EXPECT_TRUE(Slot::isHeavyVechileOnScene) << "the next one is admitted at once";
    h.seconds(1.0);
    EXPECT_FALSE(alive(t));
    EXPECT_TRUE(alive(next));
    EXPECT_TRUE(Slot::isHeavyVechileOnScene) << "the first one's removal leaves the new holder's slot";
}

TEST_F(HeavyVehicle, DroppingOutOfViewAheadKeepsTheSlot) {
    engine::Ref<engine::GameObject> t = truck();
    h.frames(2);
    // The truck makes the same move as in the previous test, but the bike at z = -500 now has it
    // 400 units ahead. Only the bike's position decides the different outcome.
    playerBIKEControl::thisPosition = {0.0f, 0.0f, -500.0f};
    t->transform().setPosition({0.0f, 0.0f, -100.0f});
    // Many frames rather than one, to give a delayed removal the chance to show itself.
    h.frames(70);
    EXPECT_TRUE(alive(t));
    EXPECT_TRUE(Slot::isHeavyVechileOnScene);
}

TEST_F(HeavyVehicle, RemovedAnyOtherWayItGivesTheSlotBack) {
    engine::Ref<engine::GameObject> t = truck();
    h.frames(1);
    // Destroyed while in full view, so the slot can come back only through the removal itself.
    h.world.destroy(*t);  // a collision with another vehicle, a weapon...
    h.frames(1);
    EXPECT_FALSE(Slot::isHeavyVechileOnScene);
    // A new truck being admitted shows that the slot is usable again, not just that the flag reads
    // false.
    engine::Ref<engine::GameObject> next = truck();
    h.frames(1);
    EXPECT_TRUE(alive(next));
    EXPECT_TRUE(Slot::isHeavyVechileOnScene);
}

TEST(HeavyVehicleSlot, IsFreeWhenARaceSceneLoads) {
    testsupport::HeadlessWorld h;
    resetProcessState();
    // Set after the reset, so that loading the scene is what has to clear it. No frame is stepped:
    // the slot must be free as soon as loading returns.
    Slot::isHeavyVechileOnScene = true;  // say a vehicle of an earlier world kept it
    registerScenes(h.world);
    h.world.loadScene(kRaceSceneName);
    EXPECT_FALSE(Slot::isHeavyVechileOnScene);
}

}  // namespace
}  // namespace game
