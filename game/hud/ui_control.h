#pragma once
// The race HUD. For now only what the bike, the race controller and the close calls use: the brake
// flag, the speedometer needle state, the nitrous speed effect, the player's body and the close-call
// message. The buttons, pause and needle animation come with the full HUD.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
class TextMesh;
}  // namespace engine

namespace game {

class UIControl : public engine::Behaviour {
public:
    // The HUD that became active last. Only its own destruction clears it, so it never dangles.
    inline static UIControl* Static = nullptr;
    inline static bool isBrakesOn = false;

    engine::Ref<engine::GameObject> NitrousParticle;  // active object tagged "SpeedParticle", found on activation
    engine::Ref<engine::Rigidbody> playerRigidBody;   // set by the race controller; the HUD does not read it
    int neddleIndex = 0;                              // 0 normal, 1 braking, 2 nitrous
    engine::Ref<engine::TextMesh> coinMessageText;    // the overtake count of the close-call message
    engine::Ref<engine::GameObject> messageParent;    // the close-call message; shown, never hidden here

    // A close call: counts an overtake and shows the message with the new count, unless the message is
    // already on screen.
    void showCoinAwardMessage();

    void onEnable() override;
    void onDestroy() override {
        if (Static == this) Static = nullptr;
    }
};

}  // namespace game
