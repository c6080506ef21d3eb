#pragma once
// A headless world with the game's real scenes registered, for tests of the menus: load a scene, find
// an object of the running scene by name (inactive ones too), and press, release or click where the
// menu camera (or any camera) shows it, as a person would with the mouse. Every process-wide static of
// the menus and the race starts from its initial value, the listener at full volume, the ad holders
// forgotten.
//
//   testsupport::MenuRig rig;
//   rig.load(game::kMainMenuSceneName);
//   rig.click("Play");
//   EXPECT_TRUE(rig.object("CarSelectionPanel")->activeInHierarchy());
#include <glm/glm.hpp>
#include <string_view>

#include "engine/input/input.h"
#include "support/headless_world.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace testsupport {

void resetMenuStatics();

class MenuRig {
public:
    explicit MenuRig(std::uint64_t seed = 1);

    // Loads a scene now and steps one frame, so that its behaviours have started.
    void load(std::string_view scene);
    std::string sceneName() const;

    // The first active object of that name in the running world, else the first inactive one; null when
    // there is none.
    engine::GameObject* object(std::string_view name) const;
    // Where `camera` (the menu camera by default) shows the object's centre, in pixels.
    glm::vec2 screenPoint(std::string_view name, engine::Camera* camera = nullptr) const;

    void press(glm::vec2 pixel);
    void release(glm::vec2 pixel);
    // Press, one frame, release, one frame.
    void click(glm::vec2 pixel);
    // Waits for the object to end its entrance (its own or a parent's slide-in), as a person waits for
    // a button to arrive, then clicks it.
    void click(std::string_view name, engine::Camera* camera = nullptr);
    // Whether the object or a parent is still sliding in; settle waits until none is (at most a slide).
    bool arriving(std::string_view name) const;
    void settle(std::string_view name);
    // A key pressed for one frame and released for one.
    void tap(engine::Key key);

    HeadlessWorld h;
};

// Whether the rig has an object of that name and it is active in the hierarchy.
bool active(const MenuRig& rig, std::string_view name);

}  // namespace testsupport
