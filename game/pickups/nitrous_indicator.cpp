#include "game/pickups/nitrous_indicator.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"

namespace game {

void NitrousIndicator::onEnable() {
    const auto* store = world().findService<engine::KeyValueStore>();
    NitrousCount = static_cast<float>((store ? keys::get(*store, keys::NitrousCount) : 0) + kStartBonus);
    Static = this;
    UpdateNitrousDisplay();
}

std::string NitrousIndicator::chargeText(float charge) {
    std::string digits = std::to_string(static_cast<long long>(std::nearbyint(charge)));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

void NitrousIndicator::UpdateNitrousDisplay() {
    if (NitrousCount <= 1.0f) {
        isNitrousOn = false;
        playerBIKEControl::isDoubleSpeed = 1.0f;
    }
    countDown->text = chargeText(NitrousCount);
}

}  // namespace game
