// The showroom camera takes the pose of the screen's shape, and follows a resize.
#include "game/garage/showroom_framing.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/headless_world.h"

namespace game {
namespace {

// The third case repeats the first, so a camera that picks its pose only once, or stays in the
// tall pose after a resize, fails.
TEST(ShowroomFraming, WideAndTallScreensTakeTheirOwnPoseAndAResizeFollows) {
    testsupport::HeadlessWorld h;
    engine::GameObject& stage = h.world.createObject("Stage");
    engine::GameObject& view = h.world.createObject("Camera", &stage.transform());
    auto& framing = stage.addComponent<ShowroomFraming>();
    framing.camera = view.addComponent<engine::Camera>();
    // The first point is where the camera stands, the second is what it looks at: from (10, 4, 0)
    // to (0, 4, 0) the forward direction is (-1, 0, 0).
    framing.wide = {{10.0f, 4.0f, 0.0f}, {0.0f, 4.0f, 0.0f}};  // looking along -x
    framing.tall = {{0.0f, 6.0f, 12.0f}, {0.0f, 6.0f, 0.0f}};  // looking along -z
    const struct {
        int width, height;
        glm::vec3 position, forward;
    } cases[] = {{1280, 720, {10.0f, 4.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                 {720, 1280, {0.0f, 6.0f, 12.0f}, {0.0f, 0.0f, -1.0f}},
                 {1280, 720, {10.0f, 4.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        engine::Screen::of(h.world).setSize(c.width, c.height);
        h.frames(1);
        EXPECT_LT(glm::distance(view.transform().localPosition(), c.position), 1e-4f) << c.width;
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 0.999 allows about 2.6 degrees.
        EXPECT_GT(glm::dot(view.transform().forward(), c.forward), 0.999f) << c.width;
    }
}

}  // namespace
}  // namespace game
