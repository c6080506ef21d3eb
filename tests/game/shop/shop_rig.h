#pragma once
// A headless world with what the shop screens lean on: the sound service, a started wallet, an
// orthographic UI camera looking along +z, and pointer presses aimed at named objects through it.
#include <glm/glm.hpp>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/builder/layers.h"
#include "game/garage/bike_selection.h"
#include "game/hud/sound_controller.h"
#include "game/progress/total_coins.h"
#include "game/shop/buy_pop_up.h"
#include "game/state/run_state.h"
#include "game/templates/sound_objects.h"
#include "game/ui/wallet_label.h"
#include "support/headless_world.h"

namespace game::testing {

// One per test case (a table's row builds its own): the statics it touches are reset on both ends.
class ShopRig {
public:
    testsupport::HeadlessWorld h;
    engine::Camera* camera = nullptr;
    SoundController* sound = nullptr;

    ShopRig() {
        resetProcessState();
        sound = buildSoundController(h.world).controller;
        sound->BgSoundsObj->setActive(false);
        auto& cam = h.world.createObject("UI Camera");
        cam.transform().setPosition({0.0f, 0.0f, -20.0f});
        camera = &cam.addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->cullingMask = layers::bit(layers::Ui);
        // The wallet sits outside the camera's view, as if on a corner of the screen.
        buildWalletLabel(h.world, nullptr, {0.0f, 50.0f, 0.0f});
    }
    ~ShopRig() { resetProcessState(); }

    // Call once every scene object is made: starts them all.
    void startScreens() { h.frames(1); }

    TotalCoins& wallet() { return *TotalCoins::staticInstance; }
    int balance() { return h.store.getInt("TotalCoins"); }

    // A 1 x 1 button with a collider at a local position.
    engine::GameObject& button(std::string name, engine::Transform* parent, glm::vec2 at) {
        auto& b = h.world.createObject(std::move(name), parent);
        b.setLayer(layers::Ui);
        b.transform().setLocalPosition({at, 0.0f});
        b.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        return b;
    }

    glm::vec2 pixelOf(engine::GameObject& g) {
        return glm::vec2(
            camera->worldToScreenPoint(g.transform().position(), engine::Screen::of(h.world).size()));
    }
    glm::vec2 emptyPixel() { return {2.0f, 2.0f}; }  // a screen corner no test puts a button on

    void press(glm::vec2 pixel) {
        h.input.feedPointerButton(true, pixel);
        h.frames(1);
    }
    void release(glm::vec2 pixel) {
        h.input.feedPointerButton(false, pixel);
        h.frames(1);
    }
    void click(glm::vec2 pixel) {
        press(pixel);
        release(pixel);
    }
    void click(engine::GameObject& g) { click(pixelOf(g)); }

    // Whether an effect is sounding on the sound service's effect sources (the click is the only one).
    bool clickSounding() {
        return sound->audioSources.at(0)->isPlaying() || sound->audioSources.at(1)->isPlaying();
    }
    void silence() {
        for (int i = 0; i < 2; ++i) sound->audioSources.at(static_cast<size_t>(i))->stop();
    }
};

}  // namespace game::testing
