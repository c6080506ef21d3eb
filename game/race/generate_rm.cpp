/*
 * Activates one randomly drawn scenery variant when the object starts, its sky in every case and
 * its scenery only when RMS is filled, then publishes the variant number in currentRM.
 */
#include "game/race/generate_rm.h"

#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"

namespace game {

void GenerateRM::awake() {
    engine::checkWired(*this, {WIRED_FIELD(skyboxPlane)});
}

void GenerateRM::start() {
    index = random().range(0, 24);
    const int v = randArray[static_cast<size_t>(index)];
    if (!RMS.empty()) WIRED_AT(RMS, v).setActive(true);
    WIRED_AT(skyboxPlane, v).setActive(true);
    currentRM = v;
    engine::Log::line("currentRM" + std::to_string(v));
}

}  // namespace game
