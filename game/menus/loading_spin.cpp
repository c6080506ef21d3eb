/*
 * Runs two routines side by side: one loads the race scene, the other changes the mesh's material
 * on a timer. Neither waits for the other, so the pictures show time passing, not load progress.
 */
#include "game/menus/loading_spin.h"

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/scene_names.h"

namespace game {

LoadingSpin::LoadingSpin() {
    // start() calls these routines by name, so the strings here and there must match.
    registerCall("LoadLevel", [this] { startRoutine(LoadLevel()); });
    registerCall("LoadingInterval", [this] { startRoutine(LoadingInterval()); });
}

void LoadingSpin::awake() {
    engine::checkWired(*this, {WIRED_FIELD(_loadingMaterials)});
}

void LoadingSpin::start() {
    call("LoadLevel");
    call("LoadingInterval");
}

engine::Routine LoadingSpin::LoadLevel() {
    aso = world().loadSceneAsync(kRaceSceneName);
    if (!aso) co_return;
    co_await engine::waitFor(aso);
}

engine::Routine LoadingSpin::LoadingInterval() {
    auto& renderer =
        engine::require(gameObject().getComponent<engine::MeshRenderer>(), "LoadingSpin's MeshRenderer");
    // Covers the first six materials, k from 0 to 5, so the last one appears after about 6 x 0.2 =
    // 1.2 s and has no timed wait of its own.
    for (int k = 0; k < kFrames - 1; ++k) {
        renderer.setSharedMaterial(WIRED_AT(_loadingMaterials, k));
        co_await engine::waitSeconds(kFrameSeconds);
    }
    renderer.setSharedMaterial(WIRED_AT(_loadingMaterials, kFrames - 1));
    co_await engine::nextFrame();
}

}  // namespace game
