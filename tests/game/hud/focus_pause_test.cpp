#include "game/hud/focus_pause.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/local_ad_provider.h"
#include "game/ads/interstitial.h"
#include "game/hud/sound_controller.h"
#include "game/hud/ui_control.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"

namespace game {
namespace {

// The race HUD with its ads, driven by the focus events the window and the platform send.
struct Race {
    // Must come first: the references below are bound to objects that the rig has already built.
    testsupport::RaceRig rig;
    engine::World& world = rig.h.world;
    UIControl& ui = *rig.hud;
    engine::LocalAdProvider& ads = engine::installLocalAds(world);

    Race() {
        buildAdObjects(world);
        rig.sound->BgSoundsObj->setActive(false);
        rig.h.frames(1);
    }
    ~Race() { resetProcessState(); }

    // The event is only fed here; the frame after it is what lets the game react.
    void loseFocus() {
        rig.h.input.feedFocus(false);
        rig.h.frames(1);
    }
    // What a pause leaves behind: time, the menus and the ads' interstitial.
    struct State {
        double timeScale;
        bool pauseMenu, pauseButton;
        size_t interstitials;
        // Compares all four fields, so a second interstitial makes two states differ even when the
        // menus and the time look the same.
        bool operator==(const State&) const = default;
    };
    State state() const {
        return {world.time().timeScale, ui.pauseMenu->activeSelf(), ui.pauseButton->activeSelf(),
                ads.interstitialCount()};
    }
};

struct FocusPauseTest : ::testing::Test {
    // Held in an optional so that a test can destroy its race and build a fresh one.
    std::optional<Race> race{std::in_place};
    Race& r() { return *race; }
};

TEST_F(FocusPauseTest, LosingFocusPausesALiveRaceAsThePauseButtonDoesButAsksForNoAdvert) {
    // Both pauses with an uncapped network: only the button's asks for (and shows) an interstitial.
    r().ads.setOptions({0.75, true, 0.0, 0.0});
    r().rig.h.seconds(1.0);
    ASSERT_TRUE(r().ads.isInterstitialLoaded(r().world.findObjectOfType<Interstitial>()->handle()));
    const Race::State racing = r().state();
    r().loseFocus();
    const Race::State byFocus = r().state();
    EXPECT_EQ(byFocus.timeScale, 0.0);
    EXPECT_TRUE(byFocus.pauseMenu);
    EXPECT_FALSE(byFocus.pauseButton);
    EXPECT_EQ(byFocus.interstitials, racing.interstitials) << "no interstitial asked for";
    EXPECT_FALSE(r().ads.isInterstitialOpen()) << "the pause menu is what the player comes back to";

    // The same race paused by its button instead: the same pause, and the advert.
    race.reset();
    race.emplace();
    r().ads.setOptions({0.75, true, 0.0, 0.0});
    r().rig.h.seconds(1.0);
    r().ui.release("pauseIngame");
    r().rig.h.frames(1);
    EXPECT_TRUE(r().ads.isInterstitialOpen());
    Race::State byButton = r().state();
    EXPECT_EQ(byButton.interstitials, byFocus.interstitials + 1) << "the button's pause asks for the next";
    byButton.interstitials = byFocus.interstitials;
    EXPECT_EQ(byButton, byFocus);
}

TEST_F(FocusPauseTest, EveryWayOfLosingAttentionPausesOnceAndRegainingItDoesNotResume) {
    r().loseFocus();
    const Race::State paused = r().state();
    // Minimised after losing focus, then sent to the background: still the one pause, no second ad.
    r().rig.h.input.feedFocus(false);
    // A second loss before any frame has run, on top of the one already handled.
    r().rig.h.input.feedFocus(false);
    r().rig.h.frames(3);
    EXPECT_EQ(r().state(), paused);
    r().rig.h.input.feedFocus(true);
    r().rig.h.frames(2);
    EXPECT_EQ(r().state(), paused) << "the player resumes, not the focus";
}

TEST_F(FocusPauseTest, ACrashedRunIsLeftAsItIs) {
    GamePlayController::isGameEnded = true;
    const Race::State before = r().state();
    r().loseFocus();
    EXPECT_EQ(r().state(), before);
    // Equal states alone would also fit a race that was paused all along; a time scale of 1 rules
    // that out.
    EXPECT_EQ(r().world.time().timeScale, 1.0);
}

TEST_F(FocusPauseTest, LosingFocusReleasesWhatWasHeld) {
    r().rig.h.input.feedKey(engine::Key::Up, true);
    r().rig.h.frames(1);
    // Makes sure the key counts as held first, or the check after the focus loss would prove
    // nothing.
    ASSERT_TRUE(r().rig.h.input.key(engine::Key::Up));
    r().loseFocus();
    EXPECT_TRUE(r().rig.h.input.focusLost());
    EXPECT_FALSE(r().rig.h.input.key(engine::Key::Up));
    r().rig.h.frames(1);
    EXPECT_FALSE(r().rig.h.input.focusLost()) << "one frame only";
}

}  // namespace
}  // namespace game
