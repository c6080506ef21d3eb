#pragma once
// The race's nitrous charge. For now the handle, the charge the race starts from and its display; the
// boost frame comes with the nitrous meter.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class NitrousIndicator : public engine::Behaviour {
public:
    // The indicator that became active last. Only its own destruction clears it, so it never dangles.
    inline static NitrousIndicator* Static = nullptr;
    inline static float NitrousCount = 0.0f;
    static constexpr int kStartBonus = 10;

    engine::Ref<engine::TextMesh> countDown;  // the charge as a three-digit number
    bool isNitrousOn = false;

    // At or below a charge of 1 the boost goes out; in any case the display shows the charge.
    void UpdateNitrousDisplay();
    static std::string chargeText(float charge);  // nearest integer, halves to even, "0"-padded to 3

    void onEnable() override;  // the charge restarts from the stored purchases + 10, and shows
    void onDestroy() override {
        if (Static == this) Static = nullptr;
    }
};

}  // namespace game
