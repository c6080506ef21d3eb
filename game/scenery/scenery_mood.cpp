/*
 * Writes this variant's colours into the world's shared render settings, sun and camera when it is
 * enabled. Nothing is put back later, so the last variant enabled wins; a missing light or camera
 * is skipped.
 */
#include "game/scenery/scenery_mood.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace game {

void SceneryMood::onEnable() {
    engine::RenderSettings& settings = engine::RenderSettings::of(world());
    settings.fog = true;
    settings.fogColor = fogColor;
    settings.ambientLight = ambientLight;
    if (engine::Light* sun = world().findObjectOfType<engine::Light>()) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
    }
    if (engine::Camera* camera = engine::Camera::main(world()))
        camera->backgroundColor = glm::vec4(fogColor, 1.0f);
}

}  // namespace game
