/*
 * Drives the HUD through its dispatch names, the methods behind its buttons and real pointer
 * input, and checks what shows, sounds, burns charge and asks for adverts. The HudTest cases stand
 * on a race rig: pointer() turns a button's name into a pixel, feeds the event and runs one frame,
 * and pressed(), racing() and paused() read the result back. HudAds and HudScene build their own
 * worlds, one to record the order of the ad calls and one to reload scenes. Brakes, nitrous
 * charge, overtakes and the end of the race are statics, so process state is reset between tests.
 */
#include "game/hud/ui_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/local_ad_provider.h"
#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/garage/bike_selection.h"
#include "game/hud/sound_controller.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/player_bike_control.h"
#include "game/race/game_play_controller.h"
#include "game/scenes/scene_list.h"
#include "game/screens/hud_builder.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "game/templates/sound_objects.h"

namespace game {
namespace {

using engine::AdPosition;

// The local ad network, recording the calls that reach it in order with the time scale of that moment.
class RecordingAds : public engine::LocalAdProvider {
public:
    struct Call {
        std::string what;
        double timeScale;
    };
    std::vector<Call> calls;
    engine::World* world = nullptr;

    // Each override notes the call before passing it on, so the list holds the order of arrival
    // and the time scale before the network has acted.
    engine::BannerHandle createBanner(std::string id, engine::AdSize size, AdPosition p) override {
        note(p == AdPosition::TopCenter ? "createBanner top centre" : "createBanner");
        return LocalAdProvider::createBanner(std::move(id), size, p);
    }
    void showBanner(engine::BannerHandle b) override {
        note("showBanner");
        LocalAdProvider::showBanner(b);
    }
    void hideBanner(engine::BannerHandle b) override {
        note("hideBanner");
        LocalAdProvider::hideBanner(b);
    }
    void showInterstitial(engine::InterstitialHandle i) override {
        note("showInterstitial");
        LocalAdProvider::showInterstitial(i);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }

private:
    void note(std::string what) {
        // The world is not owned and is set after construction; a call made before that is noted
        // with -1, which cannot be mistaken for the 0 of a pause or the 1 of play.
        calls.push_back({std::move(what), world ? world->time().timeScale : -1.0});
    }
};

// The game's HUD in the race rig, with its input on, the ads objects of a scene and a pointer.
struct HudTest : ::testing::Test {
    // Declared first because members are initialised in this order: world, ui and ads all refer to
    // what the rig has built.
    testsupport::RaceRig rig;
    engine::World& world = rig.h.world;
    UIControl& ui = *rig.hud;
    engine::LocalAdProvider& ads = engine::installLocalAds(world);

    HudTest() {
        buildAdObjects(world);
        rig.enableHudInput(true);
        rig.sound->BgSoundsObj->setActive(false);
        rig.h.frames(1);
    }
    ~HudTest() override { resetProcessState(); }
    const engine::LocalAdProvider::BannerView& newestBanner() const {
        // Banner handles are numbered from 1 in order of creation, so the count is also the newest
        // handle.
        return engine::require(ads.banner({ads.bannerCount()}), "a banner");
    }

    engine::GameObject& named(const std::string& name) {
        return engine::require(world.find(name), name.c_str());
    }
    glm::vec2 pixelOf(const std::string& name) {
        return glm::vec2(rig.hudObjects.camera->worldToScreenPoint(named(name).transform().position()));
    }
    void pointer(bool down, const std::string& name) {
        rig.h.input.feedPointerButton(down, pixelOf(name));
        rig.h.frames(1);
    }
    // The renderers showing their pressed face.
    std::set<const engine::MeshRenderer*> pressed() {
        std::set<const engine::MeshRenderer*> out;
        // A renderer counts as pressed when its texture is entry 1 of its set; entry 0 is the face
        // at rest. A renderer that is not set is skipped.
        auto check = [&](const engine::Ref<engine::MeshRenderer>& r, const UIControl::Textures& t) {
            if (r && r->sharedMaterial()->mainTexture == t.at(1)) out.insert(r.get());
        };
        for (const auto& r : ui.buttonRenders) check(r, ui.buttonTex);
        check(ui.nitrousButtonRenderer, ui.nitrousButton);
        check(ui.brakeRenderer, ui.brakeButtonTex);
        check(ui.CameraChangeAngleRenderer, ui.CameraChangeAngleText);
        return out;
    }
    // This is a net change: a sound that ends while act runs would hide a click, so earlier sounds
    // have to die away first.
    int clickVoices(const std::function<void()>& act) {
        const int before = rig.h.audio.voiceCount();
        act();
        return rig.h.audio.voiceCount() - before;
    }
    bool racing() const {
        return ui.coinIngameCointainer->activeSelf() && ui.distanceInGameContainer->activeSelf() &&
               ui.NitrousUiParent->activeSelf() && ui.pauseButton->activeSelf() &&
               !ui.pauseMenu->activeSelf();
    }
    // Not the opposite of racing(): after the game ends neither holds, since the race groups and
    // the pause menu are all hidden.
    bool paused() const {
        return world.time().timeScale == 0.0 && ui.pauseMenu->activeSelf() &&
               !ui.coinIngameCointainer->activeSelf() && !ui.distanceInGameContainer->activeSelf() &&
               !ui.NitrousUiParent->activeSelf() && !ui.pauseButton->activeSelf();
    }
};

TEST_F(HudTest, EveryDispatchNameIsOnScreenWithAColliderTheHudRayFinds) {
    auto rayHits = [&](const std::string& name) {
        const engine::Ray ray = rig.hudObjects.camera->screenPointToRay(pixelOf(name));
        // The name is taken from the collider the ray returns, so a button covered by something
        // else fails here even though it is on screen.
        const auto hit = rig.h.physics.raycast(ray.origin, ray.direction, UIControl::kRayLength);
        return hit && hit->collider->gameObject().name() == name;
    };
    for (const char* name : {"pauseIngame", "NitrousButton", "BrakeButton", "CameraChangeAngleBtn",
                             "RaceButton", "FireButton", "LeftButton", "RightButton"})
        EXPECT_TRUE(rayHits(name)) << name;
    ui.Pause();
    for (const char* name : {"resume", "PlayAgain", "mainmenu", "fShare"}) EXPECT_TRUE(rayHits(name)) << name;
}

TEST_F(HudTest, APressShowsItsButtonsPressedFaceAndAnyReleaseRestoresEveryButton) {
    auto& r = ui.buttonRenders;
    struct Case {
        const char* name;
        std::set<const engine::MeshRenderer*> pressedFaces;
        bool brakes;
    };
    // Faces are compared as whole sets, so a press that also changes a wrong button fails.
    // mainmenu changes two renderers, entries 1 and 4, while pauseIngame and a name that is no
    // button change none.
    const Case cases[] = {
        {"PlayAgain", {r.at(0).get()}, false},
        {"mainmenu", {r.at(1).get(), r.at(4).get()}, false},
        {"fShare", {r.at(2).get()}, false},
        {"resume", {r.at(3).get()}, false},
        {"NitrousButton", {ui.nitrousButtonRenderer.get()}, false},
        {"BrakeButton", {ui.brakeRenderer.get()}, true},
        {"CameraChangeAngleBtn", {ui.CameraChangeAngleRenderer.get()}, false},
        {"pauseIngame", {}, false},
        {"Billboard", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.press(c.name);
        EXPECT_EQ(pressed(), c.pressedFaces);
        EXPECT_EQ(UIControl::isBrakesOn, c.brakes);
        ui.release(std::nullopt);  // released over nothing
        EXPECT_TRUE(pressed().empty());
        EXPECT_FALSE(UIControl::isBrakesOn);
        EXPECT_EQ(ui.pauseButtonRenderer->sharedMaterial()->mainTexture, ui.pauseButtonTex.at(0));
    }
}

TEST_F(HudTest, TheReleaseActsOnWhatIsUnderThePointerThenWhateverWasPressed) {
    // The press lands on one button and the release on another. The release decides the action, so
    // this pauses, and the nitrous button only gets its resting face back.
    pointer(true, "NitrousButton");
    pointer(false, "pauseIngame");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(pressed().empty());

    // An open advert takes the pointer, so it has to be closed before the next click can reach the
    // menu.
    if (ads.isInterstitialOpen()) ads.closeInterstitial();
    const std::size_t banners = ads.bannerCount();
    pointer(true, "mainmenu");
    pointer(false, "resume");
    EXPECT_TRUE(racing());
    EXPECT_EQ(world.time().timeScale, 1.0);
    ASSERT_EQ(ads.bannerCount(), banners + 1) << "resumed by name: a new banner";
    EXPECT_EQ(newestBanner().position, AdPosition::TopCenter);
    EXPECT_TRUE(newestBanner().shown);
    EXPECT_TRUE(pressed().empty());
}

TEST_F(HudTest, APressOnAnythingTheRayHitsClicksAndOnlyPlayAgainClicksTwice) {
    // Scenery in front of the HUD camera, hit by its ray like a button.
    engine::GameObject& billboard = world.createObject("Billboard", &rig.hudObjects.root->transform());
    billboard.transform().setLocalPosition({0.0f, -1.0f, -1.0f});
    billboard.addComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 0.1f));
    rig.h.frames(1);
    EXPECT_EQ(clickVoices([&] { pointer(true, "Billboard"); }), 1);
    EXPECT_TRUE(racing());
    EXPECT_TRUE(pressed().empty());
    pointer(false, "Billboard");

    ui.Pause();
    rig.h.seconds(1.0);  // the earlier clicks have died away
    EXPECT_EQ(clickVoices([&] { pointer(true, "PlayAgain"); }), 2);
}

TEST_F(HudTest, TheNitrousButtonNeedsMoreThanOneUnitOfCharge) {
    // The limit is strict: exactly 1 does not start the boost, 1.01 does. No frame runs between
    // press and release, so the checks read what the two calls set by themselves.
    for (float charge : {1.0f, 1.01f}) {
        SCOPED_TRACE(charge);
        NitrousIndicator::NitrousCount = charge;
        ui.press("NitrousButton");
        const bool starts = charge > 1.0f;
        EXPECT_EQ(NitrousIndicator::Static->isNitrousOn, starts);
        EXPECT_EQ(pressed().count(ui.nitrousButtonRenderer.get()), starts ? 1u : 0u);
        ui.release("NitrousButton");
        EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
        EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    }
}

TEST_F(HudTest, AHeldNitrousButtonBurnsUntilReleasedOrEmpty) {
    NitrousIndicator::NitrousCount = 40.0f;
    pointer(true, "NitrousButton");
    rig.h.frames(30);
    EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, NitrousIndicator::kBoostMultiplier);
    EXPECT_LT(NitrousIndicator::NitrousCount, 40.0f - 2.0f) << "half a second of burning";
    pointer(false, "NitrousButton");
    EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);

    // Held while the charge runs out: the boost ends and the held button cannot restart it.
    NitrousIndicator::NitrousCount = 1.5f;
    // 1.5 is enough to start, but at 5 units a second the half unit above the limit of 1 lasts
    // about 0.1 s, or 6 frames. The remaining frames show that holding on does not start the boost
    // again.
    pointer(true, "NitrousButton");
    rig.h.frames(30);
    EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    EXPECT_LE(NitrousIndicator::NitrousCount, 1.0f);
    EXPECT_GE(NitrousIndicator::NitrousCount, 0.0f);
}

// A tap of Space, down and up within one frame, or a short press of the button: the boost shows at once
// (flame, streaks, its sound, the counter moving) and burns a short burst, then the bike rides plainly.
class NitrousTap : public HudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NitrousTap, ATapShowsTheBoostAtOnceAndBurnsAShortBurst) {
    playerBIKEControl& bike = rig.spawnBike(0, {0.0f, 0.0f, 0.0f});
    rig.h.frames(2);
    NitrousIndicator::NitrousCount = 10.0f;
    const std::string before = NitrousIndicator::Static->countDown->text;
    if (GetParam()) {
        // Both edges arrive before a frame runs, so the key is already up when the HUD first
        // looks; the tap has to be caught from the press, not from the key being held.
        rig.h.input.feedKey(engine::Key::Space, true);  // pressed and let go between two frames
        rig.h.input.feedKey(engine::Key::Space, false);
        rig.h.frames(1);
    } else {
        pointer(true, "NitrousButton");
        pointer(false, "NitrousButton");
    }
    rig.h.frames(1);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, NitrousIndicator::kBoostMultiplier);
    EXPECT_TRUE(bike.particleParent->activeSelf()) << "the flame";
    EXPECT_TRUE(rig.speedParticle->activeSelf()) << "the speed streaks";
    EXPECT_TRUE(SoundController::Static->boostAudioControl->enabled()) << "the boost's sound";
    rig.h.seconds(0.3);
    EXPECT_NE(NitrousIndicator::Static->countDown->text, before) << "the counter moves";
    rig.h.seconds(0.3);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f) << "a tap is a short burst, not a hold";
    EXPECT_FALSE(bike.particleParent->activeSelf());
    // 0.4 s at 5 units a second is 2 units, leaving 8. The tolerance of 0.1 allows about one frame
    // more or less, which costs 5 / 60 = 0.083.
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 10.0f - 0.4f * 5.0f, 0.1f) << "the burst's charge only";
}

INSTANTIATE_TEST_SUITE_P(Inputs, NitrousTap, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SpaceKey" : "Button"; });

TEST_F(HudTest, TheBikeRidesDoubleWithTheRaceHeldAndOnePointEightOnNitrousAlone) {
    playerBIKEControl& bike = rig.spawnBike(0, {0.0f, 0.0f, 0.0f});
    rig.h.frames(2);
    const float cruise = playerBIKEControl::CurrentBikeSpeed;
    ASSERT_GT(cruise, 0.0f);

    // 3 units are enough for the boost to start, and at 5 a second would run down well within the
    // 60 frames below, so an unchanged charge shows that racing burns none.
    NitrousIndicator::NitrousCount = 3.0f;
    ui.RacePressed(true);
    rig.h.frames(2);
    EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, 2.0f * cruise);
    EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn) << "the held race input switches the boost on";
    rig.h.frames(60);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 3.0f) << "racing at double speed spends no nitrous";
    EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, 2.0f * cruise);
    // Letting go of the race input ends the boost within two frames; the shortest burst applies to
    // the nitrous button, as the next part shows.
    ui.RacePressed(false);
    rig.h.frames(2);
    EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, cruise);
    EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);

    NitrousIndicator::NitrousCount = 20.0f;
    ui.press("NitrousButton");
    rig.h.frames(2);
    EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, NitrousIndicator::kBoostMultiplier * cruise);
    ui.release("NitrousButton");
    rig.h.frames(2);
    EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, NitrousIndicator::kBoostMultiplier * cruise)
        << "let go early: the boost's shortest burst goes on";
    rig.h.seconds(0.5);
    EXPECT_FLOAT_EQ(playerBIKEControl::CurrentBikeSpeed, cruise);

    ui.Brakepressed(true);
    rig.h.frames(2);
    EXPECT_TRUE(UIControl::isBrakesOn);
    EXPECT_LT(playerBIKEControl::CurrentBikeSpeed, cruise);
    ui.Brakepressed(false);
    rig.h.frames(1);
    EXPECT_FALSE(UIControl::isBrakesOn);
    (void)bike;
}

TEST(HudAds, PauseChangesTheHudFirstThenShowsTheInterstitialThenHidesTheBannerAndResumeShowsNone) {
    resetProcessState();
    const bool echo = engine::Log::echoToStdout();
    engine::Log::setEchoToStdout(false);
    engine::World world(1);
    auto recording = std::make_unique<RecordingAds>();
    // Taken before the pointer is moved into the world, which owns the network from then on.
    RecordingAds& ads = *recording;
    ads.world = &world;
    // Added before installEngineServices so that the install finds a network already there and
    // does not put its own in place.
    world.addService<engine::AdNetwork>(std::move(recording));  // the engine keeps it as its network
    engine::AppOptions options;
    options.headless = true;
    engine::installEngineServices(world, options, {engine::AudioDeviceKind::Silent, true});
    // Has to follow the install, which would otherwise overwrite these options with its default
    // cap and keep the interstitial from showing.
    ads.setOptions({0.75, true, 0.0, 0.0});  // the engine's install gave it the default cap
    const HudObjects hud = buildHud(world);
    buildSoundController(world);
    buildAdObjects(world);
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);  // the first interstitial has loaded
    UIControl& ui = *hud.control;
    ads.calls.clear();

    ui.Pause();
    EXPECT_EQ(world.time().timeScale, 0.0);
    EXPECT_TRUE(ui.pauseMenu->activeSelf());
    EXPECT_FALSE(ui.pauseButton->activeSelf());
    ASSERT_EQ(ads.names(), (std::vector<std::string>{"showInterstitial", "hideBanner"}));
    // A time scale of 0 on both calls shows that the world had already stopped when the first
    // advert was asked for.
    for (const auto& call : ads.calls) EXPECT_EQ(call.timeScale, 0.0) << call.what << ": the ads come last";
    EXPECT_TRUE(ads.isInterstitialOpen());
    ads.closeInterstitial();

    for (int i = 0; i < 10; ++i) world.step(1.0 / 60.0);
    EXPECT_EQ(world.time().timeScale, 0.0) << "per-frame work goes on, the pause holds";
    ads.calls.clear();
    // The two ways to resume differ: resumeButton() touches no adverts, while releasing on the
    // name resume, further down, hides the old banner, then creates and shows a new one.
    ui.resumeButton();
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_FALSE(ui.pauseMenu->activeSelf());
    EXPECT_TRUE(ui.pauseButton->activeSelf() && ui.coinIngameCointainer->activeSelf() &&
                ui.distanceInGameContainer->activeSelf() && ui.NitrousUiParent->activeSelf());
    EXPECT_TRUE(ads.calls.empty()) << "the bound resume shows no banner";

    ui.Pause();
    ads.closeInterstitial();
    ads.calls.clear();
    ui.release("resume");
    EXPECT_EQ(ads.names(), (std::vector<std::string>{"hideBanner", "createBanner top centre", "showBanner"}));
    resetProcessState();
    engine::Log::setEchoToStdout(echo);
}

// The game's first 3 minutes hold adverts back: the pause asks, the network has none to give, and the
// pause menu is on screen at once and takes the next press itself (no advert to close first).
TEST_F(HudTest, EarlyInTheGameThePauseMenuComesAtOnceWithoutAnAdvert) {
    rig.h.seconds(2.0);  // the first interstitial's load is done; the cap still holds it
    ui.release("pauseIngame");
    rig.h.frames(1);
    EXPECT_FALSE(ads.isInterstitialOpen());
    EXPECT_FALSE(ads.capturesPointer());
    EXPECT_TRUE(ui.pauseMenu->activeSelf());
    // Goes through real pointer input rather than release(), because an advert that captured the
    // pointer would swallow this press.
    pointer(true, "resume");
    pointer(false, "resume");
    EXPECT_FALSE(ui.pauseMenu->activeSelf()) << "the first press resumes";
    EXPECT_EQ(world.time().timeScale, 1.0);
}

TEST_F(HudTest, TheGameEndHidesTheRaceGroupsFromInsideTheEvent) {
    // No frame runs before the checks, so the groups must be hidden by the handler itself while
    // the event is being raised.
    playerBIKEControl::gameEnded.raise(nullptr);
    EXPECT_FALSE(ui.coinIngameCointainer->activeSelf());
    EXPECT_FALSE(ui.distanceInGameContainer->activeSelf());
    EXPECT_FALSE(ui.NitrousUiParent->activeSelf());
    EXPECT_FALSE(ui.pauseButton->activeSelf());
    EXPECT_FALSE(ui.pauseMenu->activeSelf());
    // The event is static and outlives the HUD; a handler left behind would be called for a HUD
    // that is no longer there.
    rig.enableHudInput(false);
    EXPECT_EQ(playerBIKEControl::gameEnded.handlerCount(), 0u) << "a HUD that goes inactive unsubscribes";
}

TEST_F(HudTest, WithAGroupMissingPauseStopsBeforeHidingThePauseButtonAndResumeHasShownItFirst) {
    engine::GameObject& distance = *ui.distanceInGameContainer;
    world.destroy(distance);
    rig.h.frames(1);
    struct Step {
        const char* name;
        std::function<void()> run;
        bool menuShown;
    };
    // Both steps fail at the destroyed group, so what was done before it stays done. Pause has
    // shown the menu but not yet hidden the pause button; resumeButton has hidden the menu and
    // already shown the pause button. In both cases the player can still pause.
    for (const Step& step : {Step{"Pause", [&] { ui.Pause(); }, true},
                             Step{"resumeButton", [&] { ui.resumeButton(); }, false}}) {
        SCOPED_TRACE(step.name);
        ui.pauseButton->setActive(step.menuShown);  // as before that step: racing, or paused
        EXPECT_FALSE(world.guard(&ui, step.name, step.run)) << "the missing group stops the step";
        EXPECT_TRUE(ui.pauseButton->activeSelf()) << "the race stays pausable";
        EXPECT_EQ(ui.pauseMenu->activeSelf(), step.menuShown);
    }
    EXPECT_TRUE(rig.h.log.contains("UIControl.distanceInGameContainer"));
}

TEST_F(HudTest, ACloseCallCountsOnceWhileItsMessageShowsAndTheSceneHidesItAfterASecond) {
    // Starting from 4, the first call makes 5 and shows the message; the second finds it showing
    // and adds nothing. After 1.1 s it has gone, so the next call counts again, to 6.
    GamePlayController::overTakes = 4;
    ui.showCoinAwardMessage();
    ui.showCoinAwardMessage();
    EXPECT_EQ(GamePlayController::overTakes, 5);
    EXPECT_EQ(ui.coinMessageText->text, "5");
    EXPECT_TRUE(ui.messageParent->activeSelf());
    rig.h.seconds(1.1);
    EXPECT_FALSE(ui.messageParent->activeSelf());
    ui.showCoinAwardMessage();
    EXPECT_EQ(GamePlayController::overTakes, 6);
    EXPECT_EQ(ui.coinMessageText->text, "6");
}

// The needle's angle about z, from its rotation (it only ever turns about z).
float needleDegrees(const engine::Transform& t) {
    const glm::quat q = t.rotation();
    // A turn by a about z is stored as z = sin(a / 2) and w = cos(a / 2), so twice the arctangent
    // gives the angle with its sign, which the target of -35 needs.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

TEST_F(HudTest, TheNeedleEasesOnePercentAFrameTowardItsStatePlusBikeIndexWithJitterAlsoWhilePaused) {
    struct Case {
        int state;
        int bike;
        float target;  // needleRotations[state] + bike
    };
    // Round numbers keep the targets easy to work out: state 1 with bike 4 is 60 + 4 = 64, and
    // state 2 with bike 5 is -40 + 5 = -35.
    ui.needleRotations = {10.0f, 60.0f, -40.0f};
    for (const Case& c : {Case{0, 0, 10.0f}, Case{1, 4, 64.0f}, Case{2, 5, -35.0f}}) {
        SCOPED_TRACE(c.state);
        BIKESelection::BIKEIndex = c.bike;
        ui.neddleIndex = c.state;
        // From zero rotation the first step is simply 1% of the jittered target: for 64 it lies
        // between 0.61 and 0.66 degrees.
        ui.speedoMeterNeedle->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // With time stopped the needle must still move, so its step goes by frames and not by
        // elapsed time.
        world.setTimeScale(0.0);
        rig.h.frames(1);
        const float first = needleDegrees(*ui.speedoMeterNeedle);
        // One step is 1% of the way to the target with a jitter of -3 to 2 degrees.
        EXPECT_GE(first, 0.01f * (c.target - 3.0f) - 1e-3f);
        EXPECT_LE(first, 0.01f * (c.target + 2.0f) + 1e-3f);
        // After 1500 frames 0.99^1500 of the starting gap is left, under a millionth, so the
        // needle stays within the jitter's own range.
        rig.h.frames(1500);
        const float settled = needleDegrees(*ui.speedoMeterNeedle);
        EXPECT_GE(settled, c.target - 3.0f);
        EXPECT_LE(settled, c.target + 2.0f);
        world.setTimeScale(1.0);
    }
}

// A scene that holds the HUD, for the buttons that reload it.
TEST(HudScene, PlayAgainFromThePauseMenuReloadsTheRaceWithTimeRunning) {
    testsupport::HeadlessWorld h;
    resetProcessState();
    h.world.scenes().add(std::string(kRaceSceneName), kRaceIndex, [](engine::World& w) {
        buildHud(w);
        buildSoundController(w);
    });
    // The menu under the scene list's name: the HUD's own spelling of it must reach it.
    h.world.scenes().add(std::string(kMainMenuSceneName), kMainMenuIndex, [](engine::World&) {});
    h.world.loadScene(kRaceSceneName);
    h.frames(1);
    UIControl* first = UIControl::Static.get();
    ASSERT_NE(first, nullptr);
    // This reference empties when the first HUD is destroyed. The raw pointer does not, so it is
    // not used after the reload.
    const engine::Ref<UIControl> firstRace = *first;
    first->Pause();
    // Set so that the check after the reload shows a new race clearing it.
    GamePlayController::isGameEnded = true;
    first->release("PlayAgain");
    h.frames(1);
    EXPECT_FALSE(firstRace) << "a new race";
    ASSERT_TRUE(UIControl::Static);
    EXPECT_EQ(h.world.activeScene()->name, kRaceSceneName);
    EXPECT_EQ(h.world.time().timeScale, 1.0);
    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_FALSE(UIControl::Static->pauseMenu->activeSelf());

    UIControl::Static->Pause();
    UIControl::Static->release("mainmenu");
    h.frames(1);
    EXPECT_EQ(h.world.activeScene()->name, kMainMenuSceneName);
    EXPECT_EQ(h.world.time().timeScale, 1.0);
}

}  // namespace
}  // namespace game
