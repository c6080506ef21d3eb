#include "game/templates/chase_camera.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "game/builder/layers.h"
#include "game/builder/scene_object.h"
#include "game/camera/bike_camera.h"
#include "game/camera/chase_view_presets.h"
#include "game/content/bike_models.h"
#include "game/content/highway_layout.h"
#include "game/content/palette.h"
#include "game/race/game_play_controller.h"

namespace game {

namespace {

constexpr float kSkyDistance = 900.0f;

std::shared_ptr<engine::Texture> skyTexture() {
    // Horizon haze over the lower part, deepening to blue overhead.
    auto t = std::make_shared<engine::Texture>(4, 256);
    for (int y = 0; y < 256; ++y) {
        const float v = static_cast<float>(y) / 255.0f;
        const float k = v < 0.42f ? 0.0f : (v - 0.42f) / 0.58f;
        const glm::vec4 c = glm::mix(palette::skyHorizon, palette::skyZenith, std::pow(k, 0.8f));
        for (int x = 0; x < 4; ++x) t->setPixel(x, y, c);
    }
    t->wrap = engine::WrapMode::Clamp;
    return t;
}

}  // namespace

ChaseCamera buildChaseCamera(engine::World& world) {
    using highway::kCenterX;
    scene::Node node(world, "Main Camera");
    node.tag("MainCamera")
        .at({kCenterX, 3.6f, GamePlayController::kStartZ - 12.0f})
        .euler({9.0f, 0.0f, 0.0f});
    node.with<engine::Camera>([](engine::Camera& c) {
        c.fieldOfView = 58.0f;
        c.nearClipPlane = 0.3f;
        c.farClipPlane = 1000.0f;
        c.clearFlags = engine::CameraClearFlags::SolidColor;
        c.backgroundColor = palette::skyHorizon;
        c.cullingMask = ~layers::bit(layers::Ui);
    });
    node.add<engine::AudioListener>();

    auto& chase = node.add<BIKECamera>();
    chase.thisTransform = node.transform();
    chase.camIndex = 0;
    // Element 3 is the view the race uses: above the road's centre line, one sixth of 30 behind the
    // bike plus the ease's lag (about 7 units at cruising speed). The other elements are alternative
    // views, kept as data.
    chase.OffectTypes = {{kCenterX, 2.6f, -24.0f},
                         {kCenterX, 8.0f, -90.0f},
                         {kCenterX, 2.2f, -18.0f},
                         {kCenterX, 3.6f, -30.0f}};
    chase.camRotations = {{6.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f}};
    for (int i = 0; i < content::kBikeCount; ++i)
        chase.cam2Offsetforbikes.push_back(content::bikeCloseView(i));

    // The views the player chooses between (written into element 3 when the camera starts). Chosen so
    // that in every lane, from cruise to race speed, the bike stands between 30 % and 55 % of the
    // frame's height from the bottom (40 % to 55 % on a tall screen) and within the middle 80 % of
    // its width, clear of the HUD along the bottom and top edges, and about an eighth of the frame
    // tall at cruise (a sixth in the close view). Narrow screens widen the field of view so that
    // every lane stays in the frame.
    auto& presets = node.add<ChaseViewPresets>();
    presets.chase = chase;
    presets.view = *node.object().getComponent<engine::Camera>();
    presets.landscape = {{{kCenterX, 4.2f, -24.0f}, {8.0f, 0.0f, 0.0f}, 54.0f, 84.0f},
                         {{kCenterX, 3.2f, -12.0f}, {6.0f, 0.0f, 0.0f}, 50.0f, 80.0f}};
    presets.portrait = {{{kCenterX, 6.8f, -54.0f}, {14.0f, 0.0f, 0.0f}, 72.0f, 54.0f},
                        {{kCenterX, 6.0f, -42.0f}, {15.0f, 0.0f, 0.0f}, 70.0f, 52.0f}};

    // The sky rides with the camera, just inside its far plane.
    const float halfHeight = kSkyDistance * std::tan(glm::radians(40.0f));
    auto skyMaterial = engine::Material::createUnlit(glm::vec4(1.0f), skyTexture());
    skyMaterial->fog = false;
    node.child("Sky")
        .at({0.0f, 0.0f, kSkyDistance})
        .mesh(engine::Mesh::quad({halfHeight * 4.0f, halfHeight * 2.0f}), skyMaterial);

    return {&node.object(), &chase};
}

void buildSkyAndFog(engine::World& world) {
    auto& settings = engine::RenderSettings::of(world);
    settings.ambientLight = {0.52f, 0.54f, 0.6f};
    settings.fog = true;
    settings.fogColor = glm::vec3(palette::fog);
    settings.fogStartDistance = 70.0f;
    settings.fogEndDistance = 520.0f;

    scene::Node sun(world, "Sun");
    sun.euler({48.0f, -32.0f, 0.0f}).with<engine::Light>([](engine::Light& l) {
        l.color = {1.0f, 0.95f, 0.86f};
        l.intensity = 1.0f;
    });
}

}  // namespace game
