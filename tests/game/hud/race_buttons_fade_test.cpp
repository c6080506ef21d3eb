// The race's on-screen buttons fade while the player rides with keys or a pad, stay pressable, and
// come back at the first pointer press.
#include "game/hud/race_buttons_fade.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/button.h"
#include "engine/render/mesh_renderer.h"
#include "game/game.h"
#include "game/scenes/race_scene.h"
#include "game/state/run_state.h"
#include "support/headless_world.h"

namespace game {
namespace {

TEST(RaceButtonsFadeTest, KeysAndPadFadeTheButtonsAndAPointerPressBringsThemBack) {
    testsupport::HeadlessWorld h{3};
    resetProcessState();
    registerScenes(h.world);
    h.world.loadScene(kRaceSceneName);
    h.frames(5);
    auto* fade = h.world.findObjectOfType<RaceButtonsFade>();
    ASSERT_NE(fade, nullptr);
    ASSERT_EQ(fade->buttons.size(), 6u);
    auto alphaOf = [](engine::GameObject& b) {
        auto* r = b.getComponentInChildren<engine::MeshRenderer>(true);
        return r && r->sharedMaterial() ? r->sharedMaterial()->opacity() : 1.0f;
    };
    EXPECT_EQ(fade->opacity(), 1.0f) << "a touch screen's buttons start at full strength";

    struct Press {
        const char* what;
        std::function<void(bool)> feed;
    };
    const Press presses[] = {
        {"key", [&](bool d) { h.input.feedKey(engine::Key::Up, d); }},
        {"pad", [&](bool d) { h.input.feedPadButton(0, engine::PadButton::A, d); }},
    };
    h.input.feedPadConnected(0, true);
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        p.feed(true);
        h.frames(2);
        p.feed(false);
        h.seconds(0.3);
        EXPECT_GT(fade->opacity(), RaceButtonsFade::kFaint) << "a fade, not a cut";
        EXPECT_LT(fade->opacity(), 1.0f);
        h.seconds(RaceButtonsFade::kFadeSeconds);
        EXPECT_FLOAT_EQ(fade->opacity(), RaceButtonsFade::kFaint);
        for (const auto& b : fade->buttons) {
            ASSERT_TRUE(b);
            EXPECT_FLOAT_EQ(alphaOf(*b), RaceButtonsFade::kFaint) << b->name();
        }
        // Still there: the race button is shown and takes presses (the race's own rules decide which
        // buttons show, so the steering ones follow the control mode as before).
        auto& race = *fade->buttons[1];
        EXPECT_TRUE(race.activeInHierarchy());
        EXPECT_TRUE(race.getComponent<engine::Button>()->isActiveAndEnabled());

        h.input.feedPointerButton(true, {5.0f, 5.0f});
        h.frames(1);
        EXPECT_EQ(fade->opacity(), 1.0f) << "back at once";
        EXPECT_FLOAT_EQ(alphaOf(race), 1.0f);
        h.input.feedPointerButton(false, {5.0f, 5.0f});
        h.frames(1);
    }
}

}  // namespace
}  // namespace game
