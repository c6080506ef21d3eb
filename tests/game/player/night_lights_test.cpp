// The bike's lamps light the road only when the scenery is dark, on every bike, and go with the
// intact body at the crash.
#include "game/player/night_lights.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/render_settings.h"
#include "game/content/bike_models.h"
#include "game/player/player_bike_control.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

engine::GameObject& named(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    root.visit(true, [&](engine::GameObject& g) {
        if (g.name() == name) found = &g;
        return found == nullptr;
    });
    return engine::require(found, std::string(name).c_str());
}

TEST(NightLightsTest, EveryBikeLightsTheRoadAtNightAndNotByDay) {
    for (int bike = 0; bike < content::kBikeCount; ++bike) {
        SCOPED_TRACE(bike);
        testsupport::RaceRig rig;
        auto& settings = engine::RenderSettings::of(rig.h.world);
        settings.ambientLight = {0.45f, 0.47f, 0.52f};  // daylight
        playerBIKEControl& b = rig.spawnBike(bike);
        rig.h.frames(2);
        engine::GameObject& pool = named(b.gameObject(), "HeadlightPool");
        engine::GameObject& tail = named(b.gameObject(), "TailLightPool");
        EXPECT_FALSE(pool.activeSelf());
        EXPECT_FALSE(tail.activeSelf());
        EXPECT_TRUE(named(b.gameObject(), "Lamps").activeInHierarchy()) << "lamps always glow";

        settings.ambientLight = {0.16f, 0.18f, 0.26f};  // the night scenery's
        rig.h.frames(1);
        EXPECT_TRUE(pool.activeInHierarchy());
        EXPECT_TRUE(tail.activeInHierarchy());
    }
}

}  // namespace
}  // namespace game
