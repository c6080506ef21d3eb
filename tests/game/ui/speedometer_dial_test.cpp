// The speedometer's face promises only what its needle does: the needle turns to its state's angle
// (normal riding, braking, boosting) plus the bike's index and a jitter, so the dial shows one zone per
// state, every angle the needle takes in a state lies in that state's zone, and the rest of the ring is
// bare (no speed scale that the needle would contradict).
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <set>
#include <tuple>

#include "engine/render/texture.h"
#include "game/ui/hud_textures.h"

namespace game {
namespace {

using Rgb = std::tuple<int, int, int>;

// The dial's ring colour along a needle angle (degrees counter-clockwise from straight up).
Rgb ringAt(const engine::Texture& dial, float degrees) {
    const float c = static_cast<float>(dial.width()) * 0.5f;
    const float a = glm::radians(degrees);
    const int x = static_cast<int>(c - std::sin(a) * (c - 20.0f));
    const int y = static_cast<int>(c + std::cos(a) * (c - 20.0f));
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(dial.width()) + static_cast<size_t>(x)) * 4;
    return {dial.pixels()[i], dial.pixels()[i + 1], dial.pixels()[i + 2]};
}

TEST(SpeedometerDial, OneZonePerNeedleStateAndNoSpeedScale) {
    const engine::Texture& dial = *hudtex::shared().dial;
    const Rgb bare = ringAt(dial, 180.0f);  // straight down: never reached by the needle
    std::set<Rgb> zones;
    for (const float state : hudtex::kNeedleStates) {
        const Rgb zone = ringAt(dial, state);
        EXPECT_NE(zone, bare) << state;
        zones.insert(zone);
        for (int bike = 0; bike <= 5; ++bike)
            for (int jitter = -3; jitter <= 3; ++jitter)
                EXPECT_EQ(ringAt(dial, state + static_cast<float>(bike + jitter)), zone)
                    << "state " << state << " bike " << bike << " jitter " << jitter;
    }
    EXPECT_EQ(zones.size(), hudtex::kNeedleStates.size()) << "each state its own colour";
    // Between the zones and at rest the ring is bare: no band of speeds the needle never follows.
    for (const float between : {0.0f, 55.0f, 100.0f, hudtex::kNeedleRest, -100.0f})
        EXPECT_EQ(ringAt(dial, between), bare) << between;
}

}  // namespace
}  // namespace game
