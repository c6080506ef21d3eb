// The crash seen through the race camera: from the moment the bike breaks until the results open, the
// wreck (the broken bike and its fallen rider) stays whole inside the frame of the camera's climb and
// drift, lies on the road, and never passes through the vehicle it hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/bounds.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "game/camera/bike_camera.h"
#include "game/game.h"
#include "game/player/player_bike_control.h"
#include "game/race/game_play_controller.h"
#include "game/scenes/race_scene.h"
#include "game/scenes/scene_list.h"
#include "game/state/run_state.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct CrashCase {
    const char* name;
    glm::ivec2 screen;
    float side;          // rotateDir: the side the bike tumbles to
    bool boosting;       // crashed holding the race control: the flip first, then the tumble
    bool rightmostLane;  // rides at the right edge, so the tumble slides toward the roadside
    int chaseView;       // 0 the standard chase view, 1 the closer one
};

struct Rect {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool inFront = true;
};

// Where the wreck's mesh lands on the screen, every vertex of it.
Rect project(const engine::Camera& cam, engine::GameObject& wreck, glm::vec2 screen) {
    Rect r;
    wreck.visit(false, [&](engine::GameObject& g) {
        if (auto* m = g.getComponent<engine::MeshRenderer>(); m && m->mesh() && g.activeInHierarchy())
            for (const engine::Vertex& v : m->mesh()->vertices()) {
                const glm::vec3 p = cam.worldToScreenPoint(g.transform().transformPoint(v.position), screen);
                r.inFront = r.inFront && p.z > cam.nearClipPlane;
                r.min = glm::min(r.min, glm::vec2(p));
                r.max = glm::max(r.max, glm::vec2(p));
            }
        return true;
    });
    return r;
}

engine::Bounds wreckBounds(engine::GameObject& wreck, std::string* parts = nullptr) {
    engine::Bounds all;
    bool first = true;
    wreck.visit(false, [&](engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>(); r && g.activeInHierarchy()) {
            const engine::Bounds b = r->worldBounds();
            if (first) all = b;
            all.encapsulate(b);
            first = false;
            if (parts) *parts += g.name() + " ";
        }
        return true;
    });
    return all;
}

// How deep the wreck's mesh reaches into a box collider, in the collider's own frame (a vehicle turned
// by the crash is a turned box).
float penetration(engine::GameObject& wreck, const engine::BoxCollider& box) {
    const glm::mat4 toBox = glm::inverse(box.transform().localToWorld());
    const engine::Bounds own = engine::Bounds::fromCenterSize(box.center(), box.size());
    float deepest = 0.0f;
    wreck.visit(false, [&](engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>(); r && r->mesh() && g.activeInHierarchy()) {
            const glm::mat4 m = toBox * g.transform().localToWorld();
            for (const engine::Vertex& v : r->mesh()->vertices()) {
                const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.0f));
                float d = 1e9f;
                for (int i = 0; i < 3; ++i) d = std::min({d, p[i] - own.min[i], own.max[i] - p[i]});
                deepest = std::max(deepest, d);
            }
        }
        return true;
    });
    return deepest;
}

// The lowest point of the wreck's meshes, exactly (a turned box's bounds reach lower than its mesh).
float lowestPoint(engine::GameObject& wreck) {
    float low = 1e9f;
    wreck.visit(false, [&](engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>(); r && r->mesh() && g.activeInHierarchy())
            for (const engine::Vertex& v : r->mesh()->vertices())
                low = std::min(low, g.transform().transformPoint(v.position).y);
        return true;
    });
    return low;
}

class CrashWreck : public ::testing::TestWithParam<CrashCase> {
protected:
    testsupport::HeadlessWorld h{7};
    CrashWreck() { resetProcessState(); }
    ~CrashWreck() override { resetProcessState(); }
};

TEST_P(CrashWreck, StaysInTheFrameOfTheClimbOnTheRoadAndClearOfTheVehicleHit) {
    const CrashCase c = GetParam();
    engine::Screen::of(h.world).setSize(c.screen.x, c.screen.y);
    h.store.setInt("ChaseView", c.chaseView);
    registerScenes(h.world);
    h.world.loadScene(kRaceSceneName);
    h.frames(2);
    auto* bike = h.world.findObjectOfType<playerBIKEControl>();
    ASSERT_NE(bike, nullptr);
    bike->rotateDir = c.side;
    if (c.rightmostLane) h.input.feedKey(engine::Key::Right, true);
    if (c.boosting) h.input.feedKey(engine::Key::Up, true);
    ASSERT_TRUE(h.until([] { return state::run.isGameEnded; }, 60 * 120)) << "no crash in two minutes";
    h.input.feedKey(engine::Key::Right, false);
    h.input.feedKey(engine::Key::Up, false);
    ASSERT_EQ(bike->isUsingNitrous, c.boosting);

    // The vehicle or barrier hit: the nearest one to the bike's own box.
    const engine::Bounds bikeBox =
        engine::require(bike->gameObject().getComponent<engine::Collider>(), "box").bounds();
    engine::Collider* hit = nullptr;
    float nearest = 1e9f;
    for (engine::Collider* col : h.world.findObjectsOfType<engine::Collider>()) {
        const std::string& tag = col->gameObject().tag();
        if (col->isTrigger() || (tag.find("trafficCar") == std::string::npos && tag != "Barrier")) continue;
        const engine::Bounds b = col->bounds();
        const float gap = std::max({b.min.z - bikeBox.max.z, bikeBox.min.z - b.max.z, b.min.x - bikeBox.max.x,
                                    bikeBox.min.x - b.max.x});
        if (gap < nearest) nearest = gap, hit = col;
    }
    ASSERT_NE(hit, nullptr);
    ASSERT_LT(nearest, 1.5f) << "the crash touched it";
    engine::Ref<engine::Collider> hitRef = *hit;

    engine::GameObject& wreck = engine::require(bike->BodyFractured.get(), "BodyFractured");
    ASSERT_TRUE(wreck.activeInHierarchy());
    std::string parts;
    wreckBounds(wreck, &parts);
    EXPECT_NE(parts.find("Rider"), std::string::npos) << "the rider falls with the bike: " << parts;

    const glm::vec2 screen(c.screen);
    const engine::Camera& cam = engine::require(
        engine::require(BIKECamera::Static, "camera").gameObject().getComponent<engine::Camera>(),
        "its view");
    // Each fault is told for the first frame it shows in, with the number of frames it shows in.
    struct Fault {
        int frames = 0;
        std::string first;
        void operator()(bool shows, int frame, const std::string& what) {
            if (shows && frames++ == 0) first = "frame " + std::to_string(frame) + ": " + what;
        }
    } outside, sunk, through;
    // The bike was already a little way into what it hit when the contact came (a physics step's
    // travel); from there the wreck may only come out.
    const auto* hitBox = dynamic_cast<const engine::BoxCollider*>(hit);
    ASSERT_NE(hitBox, nullptr);
    const float startDepth = penetration(wreck, *hitBox);
    constexpr int kFrames = 60 * 6;  // the results open 5 s after the crash; the camera climbs on
    for (int frame = 0; frame < kFrames; ++frame) {
        const Rect r = project(cam, wreck, screen);
        const bool inFrame =
            r.inFront && r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= screen.x && r.max.y <= screen.y;
        outside(!inFrame, frame,
                "the wreck spans (" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") to (" +
                    std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + ")" +
                    (r.inFront ? "" : ", partly behind the camera"));
        const float low = lowestPoint(wreck);
        sunk(low < -0.02f, frame, "the wreck reaches " + std::to_string(low) + " into the road");
        if (hitRef) {
            const float depth = penetration(wreck, *hitBox);
            through(depth > startDepth + 0.05f, frame,
                    "the wreck is " + std::to_string(depth) + " deep in " + hitRef->gameObject().name());
        }
        h.frames(1);
    }
    EXPECT_EQ(outside.frames, 0) << "out of the frame in " << outside.frames << " frames, first "
                                 << outside.first;
    EXPECT_EQ(sunk.frames, 0) << "in the road in " << sunk.frames << " frames, first " << sunk.first;
    EXPECT_EQ(through.frames, 0) << "inside the vehicle hit in " << through.frames << " frames, first "
                                 << through.first;
    // At rest: the rider lies flat on the road.
    engine::GameObject* rider = nullptr;
    wreck.visit(false, [&](engine::GameObject& g) {
        if (g.name() == "Rider") rider = &g;
        return true;
    });
    ASSERT_NE(rider, nullptr);
    const engine::Bounds lying = rider->getComponent<engine::MeshRenderer>()->worldBounds();
    EXPECT_LT(lying.size().y, 0.7f) << "the rider lies on the road";
    EXPECT_GT(std::max(lying.size().x, lying.size().z), 1.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashWreck,
    ::testing::Values(CrashCase{"Wide_TumblesRight", {1280, 720}, 1.0f, false, false, 0},
                      CrashCase{"Wide_TumblesLeft", {1280, 720}, -1.0f, false, false, 0},
                      CrashCase{"Wide_Boosting_Left", {1280, 720}, -1.0f, true, false, 0},
                      CrashCase{"Wide_Boosting_Right", {1280, 720}, 1.0f, true, false, 0},
                      CrashCase{"Wide_CloseView", {1280, 720}, 1.0f, false, false, 1},
                      CrashCase{"FourByThree_RightEdge", {960, 720}, 1.0f, false, true, 0},
                      CrashCase{"FourByThree_Left", {960, 720}, -1.0f, false, false, 0},
                      CrashCase{"Tall_RightEdge", {720, 1280}, 1.0f, false, true, 0},
                      CrashCase{"Tall_Boosting_Left", {720, 1280}, -1.0f, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
