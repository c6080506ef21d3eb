#pragma once
// The main menu of interface buttons: each operation is bound to a button of the scene.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MainMenunew : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> BIKESelection;  // held
    engine::Ref<engine::GameObject> ShowCase;
    engine::Ref<engine::GameObject> controlMode;

    MainMenunew();

    void MoreappsButton();  // the publisher's developer page in the store
    void SettingsButton();  // the control mode screen instead of the menu panel
    void startButton();     // the showcase instead of the menu panel
};

}  // namespace game
