/*
 * Turns the saved view number into camera settings. start(), a change of screen size and the view
 * button all lead to apply(), which picks the list for the screen's shape, writes offset and
 * rotation into the slot the race camera reads, and sets the field of view directly.
 */
#include "game/camera/chase_view_presets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/storage/key_value_store.h"
#include "game/camera/bike_camera.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game {

void ChaseViewPresets::awake() {
    engine::checkWired(*this, {WIRED_FIELD(chase), WIRED_FIELD(view)});
    registerCall("nextChaseView", [this] { nextChaseView(); });
}

void ChaseViewPresets::start() {
    // A saved view this camera has no preset for reads as the standard view, with one log line.
    current_ = stored::setting(world().service<engine::KeyValueStore>(), keys::ChaseView,
                               static_cast<int>(landscape.size()));
    apply();
}

void ChaseViewPresets::lateUpdate() {
    // A resized window or a turned phone picks the presets of its shape.
    if (engine::Screen::of(world()).size() != appliedFor_) apply();
}

void ChaseViewPresets::nextChaseView() {
    // Also keeps the remainder below from dividing by zero.
    if (landscape.empty()) return;
    current_ = (current_ + 1) % static_cast<int>(landscape.size());
    keys::set(world().service<engine::KeyValueStore>(), keys::ChaseView, current_);
    apply();
}

float ChaseViewPresets::fittedFieldOfView(const ChaseView& v, float aspect) {
    if (v.minHorizontalFov <= 0.0f || aspect <= 0.0f) return v.fieldOfView;
    // Converts the horizontal angle to a vertical one through the half-angle tangent. For 60
    // degrees across at aspect 0.5, tan(30) / 0.5 = 1.155 gives about 98 degrees; at 16:9 it gives
    // about 36, so a fieldOfView of 58 stands.
    const float needed =
        2.0f * glm::degrees(std::atan(std::tan(glm::radians(v.minHorizontalFov) * 0.5f) / aspect));
    return std::max(v.fieldOfView, needed);
}

void ChaseViewPresets::apply() {
    const glm::vec2 screen = engine::Screen::of(world()).size();
    appliedFor_ = screen;
    const bool tall = screen.y > screen.x;
    // current_ is bounded by the landscape list, so a portrait list that is not empty needs at
    // least as many entries. A square screen counts as landscape.
    const std::vector<ChaseView>& set = tall && !portrait.empty() ? portrait : landscape;
    const ChaseView& v = engine::requireAt(set, current_, "ChaseViewPresets presets");
    BIKECamera& cam = WIRED(chase);
    engine::requireAt(cam.OffectTypes, BIKECamera::kViewSlot, "OffectTypes") = v.offset;
    engine::requireAt(cam.camRotations, BIKECamera::kViewSlot, "camRotations") = v.rotation;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
    WIRED(view).fieldOfView = fittedFieldOfView(v, aspect);
}

}  // namespace game
