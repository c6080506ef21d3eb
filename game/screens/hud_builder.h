#pragma once
// The race's heads-up display, built into the race scene:
//
//   HUD                      UIControl, ButtonControls, HudKeys; far above the road
//     HUD Camera             orthographic (10 units tall), sees only layers::Ui, drawn over the race
//     GameplayUI             tag "GameplayUI": the in-race group the race hides at the crash
//       CoinGroup            collected coins and the score label           (top left)
//       DistanceGroup        the distance label                            (top centre)
//       pauseIngame          pause button                                  (top right)
//       CameraChangeAngleBtn camera button
//       Speedometer          dial, needle (needleRotations) and the speed label
//       CloseCallMessage     messageParent with coinMessageText; hides itself after a second
//       NitrousGroup         NitrousUiParent: NitrousButton with the three-digit charge
//       RaceButton           RacePressed(true) on press, RacePressed(false) on release
//       BrakeButton          Brakepressed(true/false), pressed look from the HUD dispatch
//       FireButton           fire, with the ammunition label
//       LeftButton/RightButton  steering (controlbuttons[0] and [1], shown in touch mode only)
//       SpeedParticle        tag "SpeedParticle": the nitrous speed streaks
//       NitrousIndicator     the charge and its boost
//       GameOverText
//     PauseMenu              resume, PlayAgain, mainmenu, fShare over a dimmed screen (inactive)
//     gameEndMenu            the results screen (inactive), built here so the HUD can reach its buttons
//     PadFocus, FocusFrame   the game controller's focus on the pause menu and the results
//
// Built with the UI kit (ui_kit.h), one builder per group (hud_groups.h, results_screen.h), then one
// wiring step hands the groups' handles to the HUD's behaviours. Every clickable object has a box
// collider, so the HUD camera's ray finds it by name; the held controls (steering, race, brake, fire)
// are engine Buttons bound to their operations. Groups keep to their screen edge at any window aspect
// (ScreenAnchor).
#include <vector>

// Complete types, so that users of HudObjects can reach into its behaviours.
#include "game/hud/ui_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/button_controls.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class World;
}  // namespace engine

namespace game {

struct HudObjects {
    engine::GameObject* root = nullptr;        // "HUD"
    engine::GameObject* gameplayUi = nullptr;  // tagged "GameplayUI"
    engine::Camera* camera = nullptr;
    UIControl* control = nullptr;
    ButtonControls* buttons = nullptr;
    NitrousIndicator* nitrous = nullptr;
    // The labels the race controller writes.
    engine::TextMesh* score = nullptr;          // ScoreText
    engine::TextMesh* distance = nullptr;       // distanceText
    engine::TextMesh* speed = nullptr;          // speedText
    engine::TextMesh* gameOver = nullptr;       // gameOverTxt
    engine::GameObject* leftButton = nullptr;   // controlbuttons[0]
    engine::GameObject* rightButton = nullptr;  // controlbuttons[1]
    std::vector<engine::GameObject*> controlbuttons;
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* gameEndMenu = nullptr;  // the race controller's gameEndMenu
};

HudObjects buildHud(engine::World& world);

}  // namespace game
