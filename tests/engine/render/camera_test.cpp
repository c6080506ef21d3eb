/*
 * Checks the conversions between screen and world, the shared view-projection matrix and the
 * lookup of the main camera, each in a small world built for the purpose. Rays and points are
 * compared within a tolerance, since they pass through matrices and back. The matrix is compared
 * exactly with one multiplied afresh from the same camera, so a stale result cannot hide behind
 * rounding. No window or drawing is involved: the screen is just a size handed to the camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/render/render_services.h"

namespace {

using namespace engine;

void expectVecNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The rect holds x, y, width and height as fractions of the screen, so {0.5, 0, 0.5, 1} is its
// right half.
struct RayCase {
    const char* name;
    bool orthographic;
    glm::vec4 rect;
};

// Through the centre of the camera's own viewport the ray runs along the camera's forward axis and
// starts on the near plane, for any orientation, projection and viewport.
TEST(CameraRays, CentreOfTheViewportLooksAlongForward) {
    const RayCase cases[] = {
        {"perspective, full screen", false, {0, 0, 1, 1}},
        {"orthographic, full screen", true, {0, 0, 1, 1}},
        {"perspective, right half", false, {0.5f, 0, 0.5f, 1}},
    };
    const glm::vec2 screen(1280, 720);
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        installRenderServices(world);
        GameObject& g = world.createObject("cam");
        g.transform().setPosition({3, 2, -7});
        g.transform().setEulerAngles({15, 40, 0});
        Camera& cam = g.addComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.rect = c.rect;
        const glm::vec4 pr = cam.pixelRect(screen);
        // The point is given in pixels of the whole screen, not of the viewport. For the right
        // half of 1280 x 720 the viewport starts at x 640 and is 640 wide, so its centre is (960,
        // 360).
        const Ray ray = cam.screenPointToRay({pr.x + pr.z / 2, pr.y + pr.w / 2}, screen);
        expectVecNear(ray.direction, g.transform().forward());
        expectVecNear(ray.origin, g.transform().position() + g.transform().forward() * cam.nearClipPlane,
                      1e-3f);
    }
}

TEST(CameraRays, ScreenAndWorldPointsRoundTripWithPixelsFromBottomLeft) {
    World world;
    GameObject& g = world.createObject("cam");
    g.transform().setPosition({0, 5, -10});
    g.transform().setEulerAngles({20, 0, 0});
    Camera& cam = g.addComponent<Camera>();
    const glm::vec2 screen(800, 600);
    for (const glm::vec3 p : {glm::vec3(100, 50, 12), glm::vec3(700, 580, 40), glm::vec3(400, 300, 3)}) {
        const glm::vec3 w = cam.screenToWorldPoint(p, screen);
        expectVecNear(cam.worldToScreenPoint(w, screen), p, 2e-2f);
    }
    // A point above the view axis lands in the upper half of the screen (origin bottom-left).
    const glm::vec3 above =
        g.transform().position() + g.transform().forward() * 20.0f + g.transform().up() * 2.0f;
    // The round trip above would also pass if both directions had y upside down; this pins the
    // direction itself. 300 is the middle of the 600 pixel height.
    EXPECT_GT(cam.worldToScreenPoint(above, screen).y, 300.0f);
}

// The view-projection is made once per pose, lens and screen and shared: any change of one of them
// (the camera's own move, a parent's move, a lens field, the screen's size) must give the new matrix,
// exactly as made afresh.
TEST(CameraViewProjection, EveryChangeOfPoseLensOrScreenIsSeen) {
    World world;
    installRenderServices(world);
    GameObject& rig = world.createObject("rig");
    GameObject& g = world.createObject("cam", &rig.transform());
    Camera& cam = g.addComponent<Camera>();
    glm::vec2 screen(1280, 720);
    // Goes round viewProjection and so round whatever it keeps. The screen is captured by
    // reference, so the size set by the last case is used here too.
    auto fresh = [&] { return cam.projectionMatrix(cam.aspect(screen)) * cam.viewMatrix(); };
    // The changes pile up on one camera, so their order matters: the field of view has to change
    // while the camera is still in perspective, and the orthographic size after the switch, or the
    // matrix would stay the same and the case fail.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"the camera moves",
         [&] {
             g.transform().setPosition({1, 2, 3});
         }},
        {"its parent turns",
         [&] {
             // The camera's own local values stay as they are; its world pose changes through the
             // parent alone.
             rig.transform().setEulerAngles({0, 30, 0});
         }},
        {"field of view", [&] { cam.fieldOfView = 40.0f; }},
        {"a move and a zoom at once (the projection is kept only over a move alone)",
         [&] {
             g.transform().setPosition({4, 2, 3});
             cam.fieldOfView = 50.0f;
         }},
        {"clip planes", [&] { cam.nearClipPlane = 1.0f; }},
        {"orthographic", [&] { cam.orthographic = true; }},
        {"orthographic size", [&] { cam.orthographicSize = 9.0f; }},
        {"viewport",
         [&] {
             cam.rect = {0.5f, 0, 0.5f, 1};
         }},
        {"screen size",
         [&] {
             screen = {800, 600};
         }},
    };
    // Also makes the matrix once before the first change, so that there is an earlier result to go
    // stale.
    EXPECT_EQ(cam.viewProjection(screen), fresh());
    for (const auto& c : cases) {
        // Held by value, so the later call cannot change it. The inequality below shows that the
        // change matters to the matrix at all, the equality that the new matrix is right.
        const glm::mat4 before = cam.viewProjection(screen);
        c.change();
        EXPECT_NE(cam.viewProjection(screen), before) << c.name;
        EXPECT_EQ(cam.viewProjection(screen), fresh()) << c.name;
    }
}

TEST(CameraLookup, MainIsTheFirstLiveCameraTaggedMainCamera) {
    World world;
    installRenderServices(world);
    world.createObject("ui").addComponent<Camera>();
    GameObject& off = world.createObject("off");
    off.setTag("MainCamera");
    off.addComponent<Camera>().setEnabled(false);
    GameObject& on = world.createObject("on");
    on.setTag("MainCamera");
    Camera& expected = on.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &expected);
    // With this object inactive, neither the untagged camera nor the tagged but disabled one may
    // stand in, so the answer is null and callers must expect that.
    on.setActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
