#pragma once
// The main menu of 3D buttons seen by its own camera. A press over any of them plays the click; the
// release performs the action named by the object hit: "Play" (to the garage), "settings" (the control
// mode screen over the menu), "Store", "more" (the store's page of the publisher's games), "sound" (the
// mute toggle), "quit" (a desktop build: quits), "RateUs" (nothing). A release that ends a drag does nothing.
// Escape released quits.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
class Texture;
}  // namespace engine

namespace game {

class MainMenu : public engine::Behaviour {
public:
    // A pointer that moved this many pixels since its press is dragging: its release does nothing.
    static constexpr float kDragPixels = 12.0f;

    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> Adsmanager;
    engine::Ref<engine::GameObject> controlMode;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> ShowCase;
    std::vector<engine::Ref<engine::MeshRenderer>> menuButtonRenders;  // held
    std::vector<std::shared_ptr<engine::Texture>> buttonTexture;       // held
    std::optional<engine::RaycastHit> hit;
    engine::Ref<engine::GameObject> storeObject;
    engine::Ref<engine::GameObject> BIKESelection;
    std::vector<std::string> reviewUrls;  // held
    std::vector<std::string> MoreUrls;    // held
    engine::Ref<engine::TextMesh> sound;
    engine::Ref<engine::TextMesh> soundNow;  // scene data: the line under the sound button, how it stands
    static const char* soundStateText(bool audible) { return audible ? "sound is on" : "sound is off"; }

    MainMenu();
    void awake() override;

    void start() override;
    void update() override;

    void MouseDown(glm::vec2 position);
    void MouseUp(glm::vec2 position);
    void startButton();  // to the garage without the ad message

    // The action of a release on `name` (Enter presses "Play" through it).
    void release(std::string_view name);

private:
    void toggleSound();
    void message(const char* method);

    engine::HitActions releases_;
    bool isDrag = false;
    glm::vec2 pressedAt_{0.0f};
    // What the gesture's press landed on: a release acts only on the button it was pressed on, so a
    // press that closes a screen over the menu (SAVE in the settings) never lets its release fall
    // through onto the menu's button beneath.
    std::optional<std::string> pressedName_;
};

}  // namespace game
