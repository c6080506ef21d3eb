// The player's chase view in the race scene: the camera button (C) cycles the presets, the choice is
// kept for the next races, a nonsense stored value falls back to the standard view, and a tall screen
// takes its own presets with a field of view wide enough for every lane.
#include "game/camera/chase_view_presets.h"

#include <gtest/gtest.h>

#include "engine/core/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "game/camera/bike_camera.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/scenes/race_scene.h"
#include "game/scenes/scene_list.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

struct ChaseViewTest : ::testing::Test {
    testsupport::HeadlessWorld h;

    ChaseViewTest() {
        resetProcessState();
        registerScenes(h.world);
    }
    ~ChaseViewTest() override { resetProcessState(); }
    ChaseViewPresets& race() {
        h.world.loadScene(kRaceSceneName);
        h.frames(2);
        return engine::require(
            engine::require(BIKECamera::Static, "camera").gameObject().getComponent<ChaseViewPresets>(),
            "presets");
    }
    static glm::vec3 viewOffset() { return BIKECamera::Static->OffectTypes.at(BIKECamera::kViewSlot); }
    void pressC() {
        h.input.feedKey(engine::Key::C, true);
        h.frames(1);
        h.input.feedKey(engine::Key::C, false);
        h.frames(1);
    }
};

TEST_F(ChaseViewTest, TheCameraButtonCyclesThePresetsAndTheChoiceOutlivesTheRace) {
    ChaseViewPresets& p = race();
    ASSERT_EQ(p.landscape.size(), 2u);
    EXPECT_EQ(viewOffset(), p.landscape[0].offset);
    pressC();
    EXPECT_EQ(viewOffset(), p.landscape[1].offset);
    EXPECT_LT(viewOffset().y, p.landscape[0].offset.y) << "closer and lower";
    EXPECT_GT(viewOffset().z, p.landscape[0].offset.z);
    EXPECT_EQ(h.store.getInt("ChaseView"), 1);

    ChaseViewPresets& next = race();  // a new race keeps the choice
    EXPECT_EQ(next.current(), 1);
    EXPECT_EQ(viewOffset(), next.landscape[1].offset);
    pressC();
    EXPECT_EQ(viewOffset(), next.landscape[0].offset) << "and back";
    EXPECT_EQ(h.store.getInt("ChaseView"), 0);
}

TEST_F(ChaseViewTest, ANonsenseStoredViewRidesTheStandardOneAndSaysSo) {
    for (int stored : {-3, 2, 2147483647}) {
        SCOPED_TRACE(stored);
        h.store.setInt("ChaseView", stored);
        ChaseViewPresets& p = race();
        EXPECT_EQ(p.current(), 0);
        EXPECT_EQ(viewOffset(), p.landscape[0].offset);
        EXPECT_TRUE(h.log.contains("Saved value 'ChaseView' (" + std::to_string(stored) + ") is unusable"));
        EXPECT_EQ(h.store.getInt("ChaseView"), stored) << "the row stays until the player chooses";
    }
}

TEST_F(ChaseViewTest, ATallScreenTakesItsOwnPresetsAndWidensTheView) {
    ChaseViewPresets& p = race();
    const engine::Camera& cam = *BIKECamera::Static->gameObject().getComponent<engine::Camera>();
    const float wide = cam.fieldOfView;
    engine::Screen::of(h.world).setSize(720, 1280);
    h.frames(1);
    EXPECT_EQ(viewOffset(), p.portrait[0].offset);
    EXPECT_GT(cam.fieldOfView, wide);
    // The view keeps its minimum width across the narrow screen.
    const float across =
        2.0f * glm::degrees(std::atan(std::tan(glm::radians(cam.fieldOfView) * 0.5f) * 720.0f / 1280.0f));
    EXPECT_NEAR(across, p.portrait[0].minHorizontalFov, 0.01f);
    engine::Screen::of(h.world).setSize(1280, 720);
    h.frames(1);
    EXPECT_EQ(viewOffset(), p.landscape[0].offset);
    EXPECT_FLOAT_EQ(cam.fieldOfView, wide);
}

// Where a set of renderers lands on the screen through a camera, in pixels.
struct PixelRect {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool overlaps(const PixelRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

PixelRect project(const engine::Camera& cam, const engine::Bounds& b, glm::vec2 screen) {
    PixelRect r;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                               i & 4 ? b.max.z : b.min.z};
        const glm::vec2 p = glm::vec2(cam.worldToScreenPoint(corner, screen));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// A tall phone at cruise in the standard chase view: the bike's projected mesh is at least 6 % of the
// screen's height and nothing of the HUD (readouts, buttons) lies over it.
class TallChaseView : public ChaseViewTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(TallChaseView, TheBikeAtCruiseIsLargeEnoughAndClearOfTheHud) {
    const glm::ivec2 size = GetParam();
    engine::Screen::of(h.world).setSize(size.x, size.y);
    race();
    h.seconds(2.0);  // the chase has settled behind the bike
    ASSERT_FALSE(state::run.isGameEnded);
    ASSERT_NEAR(state::run.CurrentBikeSpeed, 66.0f, 1.0f) << "cruise";
    const glm::vec2 screen(size);
    const engine::Camera& chase = *BIKECamera::Static->gameObject().getComponent<engine::Camera>();
    engine::GameObject* solid = h.world.find("BodySolid");
    ASSERT_NE(solid, nullptr);
    PixelRect bike;
    solid->visit(false, [&](engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>();
            r && g.name() != "HeadlightPool" && g.name() != "TailLightPool") {
            const PixelRect part = project(chase, r->worldBounds(), screen);
            bike.min = glm::min(bike.min, part.min);
            bike.max = glm::max(bike.max, part.max);
        }
        return true;
    });
    const float height = bike.max.y - bike.min.y;
    EXPECT_GE(height, 0.06f * screen.y) << "the bike is " << height << " px tall";
    EXPECT_GE(bike.min.x, 0.0f);
    EXPECT_LE(bike.max.x, screen.x);

    const engine::Camera& hudCam = *UIControl::Static->UICamera;
    UIControl::Static->gameObject().visit(false, [&](engine::GameObject& g) {
        if (auto* r = g.getComponent<engine::MeshRenderer>(); r && g.activeInHierarchy()) {
            EXPECT_FALSE(project(hudCam, r->worldBounds(), screen).overlaps(bike))
                << g.name() << " covers the bike";
        }
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, TallChaseView,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1080, 1920)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace game
