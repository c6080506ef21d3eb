#pragma once
// The race HUD. Its buttons are 3D objects seen by the HUD camera: a press or release of the primary
// pointer casts a ray from that camera and the name of the collider hit picks the action (the press
// gives feedback, the release acts). It also takes the held race and brake input of the on-screen
// controls, owns the brake flag the bike reads, switches the nitrous boost, pauses and resumes the
// race by the time scale, restarts it or returns to the menu, shows the close-call message and turns
// the speedometer needle. Per-frame work goes on while paused.
//
// Frame order: 1. held race input (race held: multiplier 2 and the boost on; otherwise the boost off
// and multiplier 1, unless the nitrous button is being held), 2. held brake input, 3. press dispatch,
// 4. release dispatch, 5. the needle. Presses and releases are ignored while an interstitial owns the
// pointer.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/hit_actions.h"
#include "engine/physics/raycast_hit.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace engine {
class Camera;
class MeshRenderer;
class Rigidbody;
class TextMesh;
class Texture;
}  // namespace engine

namespace game {

class UIControl : public engine::Behaviour {
public:
    using Textures = std::vector<std::shared_ptr<engine::Texture>>;
    static constexpr float kRayLength = 500.0f;
    static constexpr float kRaceMultiplier = state::kRaceMultiplier;
    static constexpr float kNeedleEase = 0.01f;    // per frame, not per second
    static constexpr float kNitrousNeeded = 1.0f;  // the button starts the boost only above this charge

    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::GameObject> coinIngameCointainer;
    engine::Ref<engine::GameObject> distanceInGameContainer;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> NitrousUiParent;
    std::optional<engine::RaycastHit> hit;  // the last HUD ray cast
    Textures buttonTex;                     // menu buttons: 0 normal, 1 pressed
    Textures pauseButtonTex;                // 0 normal
    Textures brakeButtonTex;                // 0 normal, 1 pressed
    Textures nitrousButton;                 // 0 normal, 1 pressed
    Textures CameraChangeAngleText;         // 0 normal, 1 pressed
    engine::Ref<engine::MeshRenderer> pauseButtonRenderer;
    engine::Ref<engine::MeshRenderer> brakeRenderer;
    engine::Ref<engine::MeshRenderer> nitrousButtonRenderer;
    engine::Ref<engine::MeshRenderer> CameraChangeAngleRenderer;
    inline static bool& isBrakesOn = state::run.isBrakesOn;
    // 0 play again, 1 and 4 main menu, 2 share, 3 resume.
    std::vector<engine::Ref<engine::MeshRenderer>> buttonRenders;
    engine::Ref<engine::TextMesh> coinMessageText;  // the overtake count of the close-call message
    engine::Ref<engine::GameObject> messageParent;  // the close-call message; shown, never hidden here
    engine::Ref<engine::GameObject> GameEndMenu;
    // The HUD that became active last: a weak handle, empty once that HUD is gone.
    inline static engine::Ref<UIControl>& Static = state::handles.uiControl;
    engine::Ref<engine::GameObject>
        NitrousParticle;  // active object tagged "SpeedParticle", found on activation
    engine::Ref<engine::Transform> speedoMeterNeedle;
    engine::Ref<engine::Rigidbody> playerRigidBody;  // set by the race controller; the HUD does not read it
    std::vector<float> needleRotations;              // degrees about z per needle state
    int neddleIndex = 0;                             // 0 normal, 1 braking, 2 nitrous

    UIControl();

    void RacePressed(bool flag) { racepressed = flag; }
    bool isRacePressed() const { return racepressed; }
    bool isNitrousHeld() const { return nitrousHeld; }  // the nitrous button (or Space) is held
    void Brakepressed(bool flag) { brakePressed = flag; }
    // A close call: counts an overtake and shows the message with the new count, unless the message is
    // already on screen.
    void showCoinAwardMessage();
    void onGameEnd(const void* sender, const engine::EventArgs& args);
    void Pause();
    // The pause when the window loses focus or the app goes to the background: the held buttons are
    // let go and the pause menu opens as for the pause button, but no interstitial is asked for (the
    // player did not choose to stop; an advert is no welcome back).
    void pauseForFocusLoss();
    void resumeButton();  // the resume steps, without the banner
    void playAgainBtn();
    void mainMenuBtn();

    // The dispatch tables by name, for the pointer and for keys bound to the same buttons. press() is
    // the action after the click sound; release() is the whole release (looks back to normal, brake
    // released, the action of `name` if something was hit, menu buttons back to normal).
    void press(std::string_view name);
    void release(std::optional<std::string_view> name);
    bool isPaused() const;  // the pause menu is up

    void awake() override;  // checks what the HUD builder wired
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override {
        if (Static == this) Static.reset();
    }

private:
    engine::Subscription gameEndedSub;
    void fillHitActions();
    engine::HitActions presses_, releases_;
    std::string nextScene_;  // what the release's action loads once the release is done
    void pressAt(glm::vec2 pixel);
    void releaseAt(glm::vec2 pixel);
    std::optional<std::string> castAt(glm::vec2 pixel);
    // Shows or hides the in-race groups (coins, distance, nitrous, pause button) and the pause menu.
    void showRaceGroups(bool racing, bool pauseMenuShown);
    void pauseSteps(bool askForInterstitial = true);
    void resumeSteps();
    void turnNeedle();

    bool racepressed = false;
    bool brakePressed = false;
    // The nitrous button is held down: the boost it started burns until the release (or until the
    // charge runs out) instead of being switched off again by the next frame's race input.
    bool nitrousHeld = false;
};

}  // namespace game
