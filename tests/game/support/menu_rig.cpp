/*
 * Drives the menus as a player would: a name is resolved to an object, the object to a pixel
 * through a camera, and the pixel to pointer events fed into the headless world's input. Button
 * and key changes are each followed by one frame, so that behaviours get an update in which to see
 * them. Process-wide statics are reset before the world exists, and a scene has to be loaded
 * before its objects can be found. Clicking by name waits for the slide-in first, because the
 * pixel is computed once and a moving button would leave it behind.
 */
#include "game/support/menu_rig.h"

#include <stdexcept>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/game.h"
#include "game/scenes/main_menu_scene.h"
#include "game/shop/tweens.h"
#include "game/state/run_state.h"

namespace testsupport {

void resetMenuStatics() {
    game::resetProcessState();
    engine::AudioListener::volume = 1.0f;  // the sound toggle's, process-wide like a master volume
}

// The comma expression runs the reset before h is constructed and then yields the seed, so the
// world is never built on statics left by an earlier test.
MenuRig::MenuRig(std::uint64_t seed) : h((resetMenuStatics(), seed)) {
    game::registerScenes(h.world);
}

void MenuRig::load(std::string_view scene) {
    h.world.loadScene(scene);
    h.frames(1);
}

std::string MenuRig::sceneName() const {
    const engine::SceneInfo* s = h.world.activeScene();
    return s ? s->name : std::string();
}

engine::GameObject* MenuRig::object(std::string_view name) const {
    engine::GameObject* inactive = nullptr;
    for (const auto& o : h.world.objects()) {
        if (o->name() != name || o->isDestroyRequested()) continue;
        if (o->activeInHierarchy()) return o.get();
        // Remembered but not returned yet: an active object of the same name later in the list
        // still wins.
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

glm::vec2 MenuRig::screenPoint(std::string_view name, engine::Camera* camera) const {
    engine::Camera* cam = camera ? camera : game::menuCamera(const_cast<engine::World&>(h.world));
    const engine::GameObject* g = object(name);
    // Throws rather than returning a default pixel, which would turn a misspelt name into a click
    // on empty space.
    if (!cam || !g) throw std::runtime_error("no camera or no object " + std::string(name));
    const glm::vec3 p = cam->worldToScreenPoint(
        g->transform().position(), engine::Screen::of(const_cast<engine::World&>(h.world)).size());
    return {p.x, p.y};
}

void MenuRig::press(glm::vec2 pixel) {
    h.input.feedPointerButton(true, pixel);
    h.frames(1);
}

void MenuRig::release(glm::vec2 pixel) {
    h.input.feedPointerButton(false, pixel);
    h.frames(1);
}

void MenuRig::click(glm::vec2 pixel) {
    press(pixel);
    release(pixel);
}

bool MenuRig::arriving(std::string_view name) const {
    const engine::GameObject* g = object(name);
    // Walks from the object up to the root, since a sliding panel carries its buttons along. An
    // unknown name gives false, so settle returns at once and screenPoint then reports it.
    for (const engine::Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
        const game::tweens* entrance = t->gameObject().getComponent<game::tweens>();
        // A disabled or inactive entrance is passed over rather than waited for.
        if (!entrance || !entrance->enabled() || !t->gameObject().activeInHierarchy()) continue;
        const glm::vec3 target = entrance->buttonTween == game::tweens::Tweenbuttons::inGameEndScroller
                                     ? glm::vec3(0.0f)
                                     : entrance->startPos;
        // The comparison is exact, so an entrance counts as ended only when it sits precisely on
        // its target.
        if (t->localPosition() != target) return true;
    }
    return false;
}

void MenuRig::settle(std::string_view name) {
    // The time limit ends the wait without an error, even if the entrance has not landed.
    for (double waited = 0.0; arriving(name) && waited < game::tweens::kSlideSeconds + 0.2;
         waited += testsupport::HeadlessWorld::kFrame)
        h.frames(1);
}

void MenuRig::click(std::string_view name, engine::Camera* camera) {
    settle(name);
    click(screenPoint(name, camera));
}

void MenuRig::tap(engine::Key key) {
    h.input.feedKey(key, true);
    h.frames(1);
    h.input.feedKey(key, false);
    h.frames(1);
}

bool active(const MenuRig& rig, std::string_view name) {
    const engine::GameObject* g = rig.object(name);
    return g && g->activeInHierarchy();
}

}  // namespace testsupport
