/*
 * One drawn table entry indexes both lists, so scenery and sky match; an empty scenery list is
 * skipped, while the sky list must hold that variant.
 */
#include "game/race/generate_rm.h"

#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

void GenerateRM::start() {
    index = random().range(0, 24);
    const int v = randArray[static_cast<size_t>(index)];
    if (!RMS.empty()) engine::requireAt(RMS, v, "GenerateRM.RMS")->setActive(true);
    engine::requireAt(skyboxPlane, v, "GenerateRM.skyboxPlane")->setActive(true);
    currentRM = v;
    engine::Log::line("currentRM" + std::to_string(v));
}

}  // namespace game
