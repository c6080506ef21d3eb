/*
 * Builds a small fixed scene that exercises meshes, materials, text, fog, a light and two cameras.
 * Registration hands the builder to the scene registry, and loading the scene runs it against the
 * world. The builder sets the render settings, then creates the 3D view and, far below it, a flat
 * overlay. Layers and camera masks keep the two apart: the first camera skips the overlay layer
 * and the second draws nothing else.
 */
#include "engine/app/demo_scene.h"

#include "engine/app/demo_spinner.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"

namespace engine {

namespace {

// Places the object in world space and gives it a material of its own; the returned reference lets
// the caller add to it.
GameObject& box(World& w, const char* name, glm::vec3 pos, glm::vec3 size, glm::vec4 color) {
    GameObject& g = w.createObject(name);
    g.transform().setPosition(pos);
    g.addComponent<MeshRenderer>(Mesh::box(size), Material::create(color));
    return g;
}

// The position is local to the parent; with no parent it is a world position.
GameObject& text(World& w, const char* name, const char* s, glm::vec3 pos, float size, glm::vec4 color,
                 Transform* parent = nullptr) {
    GameObject& g = w.createObject(name, parent);
    g.transform().setLocalPosition(pos);
    auto& t = g.addComponent<TextMesh>(s);
    t.characterSize = size;
    t.color = color;
    t.anchor = TextAnchor::MiddleCenter;
    return g;
}

}  // namespace

void buildEngineDemo(World& w) {
    // Shared by the fog and the camera's background, so distant objects fade into the backdrop
    // without a visible edge.
    const glm::vec4 sky = rgb(0x9CC7E8);
    RenderSettings& rs = RenderSettings::of(w);
    rs.ambientLight = {0.42f, 0.45f, 0.52f};
    rs.fog = true;
    rs.fogColor = glm::vec3(sky);
    rs.fogStartDistance = 20.0f;
    rs.fogEndDistance = 110.0f;

    GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.0f, 5.0f, -12.0f});
    cam.transform().setEulerAngles({14.0f, 0.0f, 0.0f});  // looking down the road (+z), a little down
    auto& c = cam.addComponent<Camera>();
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = sky;
    c.fieldOfView = 55.0f;
    c.farClipPlane = 400.0f;
    c.cullingMask = ~(1u << kDemoOverlayLayer);

    GameObject& sun = w.createObject("Sun");
    sun.transform().setEulerAngles({50.0f, -35.0f, 0.0f});  // from above, behind the camera's right shoulder
    sun.addComponent<Light>().intensity = 1.0f;

    GameObject& ground = w.createObject("Ground");
    ground.transform().setPosition({0.0f, 0.0f, 180.0f});  // wide and deep: its edges hide in the fog
    ground.addComponent<MeshRenderer>(Mesh::plane({500.0f, 400.0f}, 4), Material::create(rgb(0x6B8F5A)));
    // Raised 0.01 above the ground, as two surfaces at the same height would flicker.
    GameObject& road = w.createObject("Road");
    road.transform().setPosition({0.0f, 0.01f, 180.0f});
    road.addComponent<MeshRenderer>(Mesh::plane({10.0f, 400.0f}), Material::create(rgb(0x4A4E57)));

    // Centred at 1.6 with a half height of 1, so it hovers 0.6 above the ground and can turn
    // freely. The boxes below have y at half their height and stand on it.
    GameObject& spinner = box(w, "Spinner", {0.0f, 1.6f, 2.0f}, {2.0f, 2.0f, 2.0f}, rgb(0xE8553F));
    spinner.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    spinner.addComponent<DemoSpinner>().degreesPerSecond = {0.0f, 60.0f, 0.0f};
    box(w, "Left", {-4.0f, 0.75f, 6.0f}, {1.5f, 1.5f, 3.0f}, rgb(0x3F8FE8));  // blue, left (-x)
    box(w, "Right", {4.0f, 1.0f, 9.0f}, {2.0f, 2.0f, 4.0f}, rgb(0xF2C230));   // yellow, right (+x)
    box(w, "Tall", {-8.0f, 3.0f, 24.0f}, {2.5f, 6.0f, 2.5f}, rgb(0x9B5FD0));
    box(w, "Far", {3.0f, 1.5f, 45.0f}, {3.0f, 3.0f, 6.0f}, rgb(0x35B58A));
    box(w, "Farther", {-2.5f, 2.0f, 80.0f}, {4.0f, 4.0f, 8.0f}, rgb(0xE07AB0));  // fading into the fog

    text(w, "Title", "Lanesplit engine", {0.0f, 5.2f, 10.0f}, 1.1f, rgb(0xFFFFFF));

    // Overlay: its own camera, depth and layer, far from the scene so nothing else overlaps it.
    const glm::vec3 ui{0.0f, -500.0f, 0.0f};
    GameObject& uiCam = w.createObject("Overlay Camera");
    uiCam.transform().setPosition(ui + glm::vec3(0.0f, 0.0f, -10.0f));
    auto& oc = uiCam.addComponent<Camera>();
    oc.orthographic = true;
    oc.orthographicSize = 5.0f;
    oc.depth = 1.0f;
    // Clearing depth alone keeps the main camera's picture behind the overlay.
    oc.clearFlags = CameraClearFlags::DepthOnly;
    oc.cullingMask = 1u << kDemoOverlayLayer;
    oc.nearClipPlane = 0.1f;
    oc.farClipPlane = 50.0f;

    GameObject& panel = w.createObject("Panel");
    panel.setLayer(kDemoOverlayLayer);
    panel.transform().setPosition(ui + glm::vec3(-5.6f, 4.0f, 0.0f));
    panel.addComponent<MeshRenderer>(Mesh::quad({5.6f, 1.3f}), Material::createUnlit(rgb(0x1C2230, 0.75f)));
    // The -0.01 puts the text just in front of the panel, towards the camera at z -10.
    GameObject& label =
        text(w, "Label", "EngineDemo overlay", {0.0f, 0.0f, -0.01f}, 0.5f, rgb(0xFFE28A), &panel.transform());
    label.setLayer(kDemoOverlayLayer);
}

// Call this before the first scene is chosen, as in the setup hook. Index 0 makes it the default
// when no scene is named.
void registerEngineDemo(World& world, int buildIndex) {
    world.scenes().add(kEngineDemoScene, buildIndex, buildEngineDemo);
}

}  // namespace engine
