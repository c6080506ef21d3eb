// A HUD group keeps its place at a screen edge: placed again when the window's shape, the banner band
// over the top edge, the camera or its own layout values change, and at its tall-screen place on an upright
// window.
#include "game/hud/screen_anchor.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Covers the top right of the screen every frame, as a banner ad does.
struct Banner : engine::Behaviour {
    void update() override { engine::Screen::of(world()).reserveTop(600.0f, 960.0f, 72.0f); }
};

struct ScreenAnchorTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    engine::Camera* camera = nullptr;
    ScreenAnchor* anchor = nullptr;

    ScreenAnchorTest() {
        engine::Screen::of(h.world).setSize(1280, 720);
        auto& root = h.world.createObject("HUD");
        camera = &h.world.createObject("HUD Camera", &root.transform()).addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        auto& group = h.world.createObject("TopRight", &root.transform());
        anchor = &group.addComponent<ScreenAnchor>();
        anchor->camera = *camera;
        anchor->anchor = {1.0f, 1.0f};
        anchor->offset = {-1.0f, -1.0f};
        anchor->hasTallLayout = true;
        anchor->tallAnchor = {-1.0f, 1.0f};
        anchor->tallOffset = {1.0f, -1.0f};
        anchor->tallScale = 0.5f;
        h.frames(1);
    }
    glm::vec3 at() const { return anchor->transform().localPosition(); }
};

TEST_F(ScreenAnchorTest, FollowsTheWindowTheBannerBandAndTheCamera) {
    const float wide = 5.0f * 1280.0f / 720.0f;
    EXPECT_NEAR(at().x, wide - 1.0f, 1e-4f);
    EXPECT_NEAR(at().y, 4.0f, 1e-4f);

    engine::Screen::of(h.world).setSize(960, 720);  // 4:3
    h.frames(1);
    EXPECT_NEAR(at().x, 5.0f * 960.0f / 720.0f - 1.0f, 1e-4f);

    // A banner over the top right: the group moves clear of it, and back when it goes.
    auto& banner = h.world.createObject("Banner").addComponent<Banner>();
    h.frames(2);
    EXPECT_NEAR(at().y, 4.0f - 72.0f / 72.0f, 1e-4f) << "72 px at 72 px a unit";
    h.world.destroy(banner.gameObject());
    h.frames(2);
    EXPECT_NEAR(at().y, 4.0f, 1e-4f);

    // A band the app keeps covered (the performance overlay) holds from frame to frame until uncovered.
    engine::Screen::of(h.world).keepTopBand(0.0f, 960.0f, 36.0f);
    h.frames(3);
    EXPECT_NEAR(at().y, 4.0f - 36.0f / 72.0f, 1e-4f);
    engine::Screen::of(h.world).keepTopBand(0.0f, 0.0f, 0.0f);
    h.frames(1);
    EXPECT_NEAR(at().y, 4.0f, 1e-4f);

    camera->orthographicSize = 6.0f;
    h.frames(1);
    EXPECT_NEAR(at().x, 6.0f * 960.0f / 720.0f - 1.0f, 1e-4f);

    engine::Screen::of(h.world).setSize(720, 1280);  // upright: the tall layout, scaled
    h.frames(1);
    EXPECT_NEAR(at().x, -6.0f * 720.0f / 1280.0f + 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(anchor->transform().localScale().x, 0.5f);

    // Its own layout values changed on a still screen and camera: placed again from the next frame.
    anchor->tallScale = 1.0f;
    h.frames(1);
    EXPECT_FLOAT_EQ(anchor->transform().localScale().x, 1.0f);
    anchor->hasTallLayout = false;
    h.frames(1);
    EXPECT_NEAR(at().x, 6.0f * 720.0f / 1280.0f - 1.0f, 1e-4f);
    anchor->offset = {-2.0f, -1.0f};
    h.frames(1);
    EXPECT_NEAR(at().x, 6.0f * 720.0f / 1280.0f - 2.0f, 1e-4f);
}

}  // namespace
}  // namespace game
