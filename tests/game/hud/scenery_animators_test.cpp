// Effect objects and the scenery animators: scrollUv, uvscro, skyFollow, rockRotate, rigidSpeed.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <set>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/hud/effect_behaviour.h"
#include "game/hud/rigid_speed.h"
#include "game/hud/rock_rotate.h"
#include "game/hud/scroll_uv.h"
#include "game/hud/sky_follow.h"
#include "game/hud/uvscro.h"
#include "game/race/game_play_controller.h"
#include "support/headless_world.h"

namespace game {
namespace {

using testsupport::HeadlessWorld;

// Every slot holds the same material: the constructor fills the first and the loop adds count - 1
// more. The sharing lets a test tell a write to the renderer's own copy from one that reaches
// other users.
engine::MeshRenderer& quadWithMaterials(engine::GameObject& g, int count) {
    auto shared = engine::Material::create();
    auto& r = g.addComponent<engine::MeshRenderer>(engine::Mesh::quad({1.0f, 1.0f}), shared);
    for (int i = 1; i < count; ++i) r.addSharedMaterial(shared);
    return r;
}

// The three systems sit on the effect's object, on its child and on an unrelated object. The last
// effect has no particle system, which is why the log is searched for a complaint.
TEST(EffectBehaviourTest, StopsItsParticlesAndTheirChildrenWhenItWakesAndToleratesNone) {
    HeadlessWorld h;
    engine::ParticleSystem* own = nullptr;
    engine::ParticleSystem* child = nullptr;
    engine::ParticleSystem* loose = nullptr;
    {
        engine::World::BuildScope scope(h.world);
        auto& effect = h.world.createObject("Effect");
        own = &effect.addComponent<engine::ParticleSystem>();
        effect.addComponent<EffectBehaviour>();
        child = &h.world.createObject("Sparks", &effect.transform()).addComponent<engine::ParticleSystem>();
        loose = &h.world.createObject("Elsewhere").addComponent<engine::ParticleSystem>();
        h.world.createObject("Empty effect").addComponent<EffectBehaviour>();
    }
    h.frames(10);
    EXPECT_FALSE(own->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(own->particleCount() + child->particleCount(), 0);
    EXPECT_TRUE(loose->isPlaying());  // only its own object and children
    EXPECT_FALSE(h.log.contains("missing"));
    // Switching the object off and on plays it (the nitrous flame works that way).
    own->gameObject().setActive(false);
    // Stopping belongs to the first wake only: if each activation stopped the particles, the flame
    // would go out as soon as it was switched on.
    own->gameObject().setActive(true);
    h.frames(2);
    EXPECT_TRUE(own->isPlaying());
}

TEST(ScrollUvTest, OffsetGrowsWithoutWrappingOnTheRenderersOwnMaterial) {
    HeadlessWorld h;
    auto& g = h.world.createObject("water");
    engine::MeshRenderer& r = quadWithMaterials(g, 1);
    // Taken before the first frame because the animator gives the renderer a material of its own;
    // afterwards r.sharedMaterial() is a different object, and this pointer still leads to the
    // common one.
    const auto shared = r.sharedMaterial();
    auto& scroll = g.addComponent<scrollUv>();
    h.seconds(2.5);
    // 150 frames of 1/60 s: (2.5, 0), not wrapped back to (0.5, 0).
    EXPECT_NEAR(scroll.offset().x, 2.5f, 1e-3f);
    EXPECT_EQ(scroll.offset().y, 0.0f);
    EXPECT_EQ(r.sharedMaterial()->mainTextureOffset(), scroll.offset());
    EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.0f));  // others sharing it stay still
}

TEST(ScrollUvTest, ScrollsANamedTextureOfAGivenMaterialAndStopsWithTheTimeScale) {
    HeadlessWorld h;
    auto& g = h.world.createObject("flame");
    auto& scroll = g.addComponent<scrollUv>();
    scroll.mat = engine::Material::create();
    scroll.textureName = "_DetailTex";
    scroll.uvAnimationRate = {0.0f, -2.0f};
    // 30 frames of 1/60 s at -2 units a second give 0.5 * -2 = -1, and only on the named texture.
    h.frames(30);
    EXPECT_NEAR(scroll.mat->getTextureOffset("_DetailTex").y, -1.0f, 1e-4f);
    EXPECT_EQ(scroll.mat->mainTextureOffset(), glm::vec2(0.0f));
    h.world.setTimeScale(0.0);
    h.frames(30);
    EXPECT_NEAR(scroll.mat->getTextureOffset("_DetailTex").y, -1.0f, 1e-4f);
}

TEST(UvscroTest, AdvancesWhileItsRendererIsOffAndJumpsWhenItComesBack) {
    HeadlessWorld h;
    auto& g = h.world.createObject("clouds");
    engine::MeshRenderer& r = quadWithMaterials(g, 2);
    auto& scro = g.addComponent<uvscro>();
    scro.materialIndex = 1;
    scro.uvAnimationRate = {1.0f, 0.0f};
    scro.uvAnimationRate2 = {0.0f, 0.5f};
    // After one second the offsets are (1, 0) and (0, 0.5). The second replaces the first as a
    // whole and is not added to it, so x reads 0.
    h.frames(60);
    // Same texture name for both: the second offset is the one that shows.
    EXPECT_NEAR(r.sharedMaterial(1)->mainTextureOffset().y, 0.5f, 1e-4f);
    EXPECT_EQ(r.sharedMaterial(1)->mainTextureOffset().x, 0.0f);
    EXPECT_EQ(r.sharedMaterial(0)->mainTextureOffset(), glm::vec2(0.0f));
    r.setEnabled(false);
    h.frames(120);
    EXPECT_NEAR(r.sharedMaterial(1)->mainTextureOffset().y, 0.5f, 1e-4f);
    r.setEnabled(true);
    h.frames(1);
    // 60 frames shown, 120 hidden and 1 shown again make 181, so the offset is 181 / 60 = 3.017:
    // the hidden time is counted and reaches the material in one frame.
    EXPECT_NEAR(scro.offset().x, 181.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(r.sharedMaterial(1)->mainTextureOffset().y, 0.5f * 181.0f / 60.0f, 1e-3f);
}

TEST(UvscroTest, TwoNamesGetTheirOwnOffsetsAndAMissingMaterialIsReportedOnce) {
    HeadlessWorld h;
    auto& g = h.world.createObject("sea");
    engine::MeshRenderer& r = quadWithMaterials(g, 1);
    auto& scro = g.addComponent<uvscro>();
    scro.textureName2 = "_BumpMap";
    scro.uvAnimationRate2 = {0.0f, 3.0f};
    h.frames(60);
    EXPECT_NEAR(r.sharedMaterial()->mainTextureOffset().x, 1.0f, 1e-4f);
    EXPECT_NEAR(r.sharedMaterial()->getTextureOffset("_BumpMap").y, 3.0f, 1e-3f);
    // The quad has slot 0 only, so index 3 is out of range on each of the next 20 frames, yet only
    // one log line may come of it.
    scro.materialIndex = 3;
    h.log.clear();
    h.frames(20);
    EXPECT_EQ(h.log.lines().size(), 1u);
    EXPECT_TRUE(h.log.contains("no material 3"));
}

// The tests run the first frame themselves, so they can place or drop the target before skyFollow
// does any work. The offset's y is the backdrop's height itself, not a distance from the target.
struct SkyFollowTest : ::testing::Test {
    HeadlessWorld h;
    engine::GameObject* target = nullptr;
    engine::GameObject* backdrop = nullptr;
    void SetUp() override {
        target = &h.world.createObject("camera");
        backdrop = &h.world.createObject("Mountains");
        auto& follow = backdrop->addComponent<skyFollow>();
        follow.targetTrans = target->transform();
        follow.offset = {-2.0f, 12.0f, 700.0f};
    }
};

TEST_F(SkyFollowTest, KeepsTheTargetsXAndZPlusOffsetAtAFixedHeightUntilTheCrash) {
    target->transform().setPosition({3.0f, 40.0f, 100.0f});
    h.frames(1);
    EXPECT_EQ(backdrop->transform().position(), glm::vec3(1.0f, 12.0f, 800.0f));
    target->transform().setPosition({3.0f, 5.0f, 250.0f});
    h.frames(1);
    EXPECT_EQ(backdrop->transform().position(), glm::vec3(1.0f, 12.0f, 950.0f));
    // The race ends in this frame's work: the backdrop stays from this frame on.
    target->transform().setPosition({3.0f, 5.0f, 400.0f});
    // Raised after the target has moved but before the frame runs, so the move must not get
    // through; a backdrop still following would stand at z 1100.
    GamePlayController::isGameEnded = true;
    h.frames(5);
    EXPECT_EQ(backdrop->transform().position(), glm::vec3(1.0f, 12.0f, 950.0f));
}

TEST_F(SkyFollowTest, StandsStillWithoutATarget) {
    backdrop->transform().setPosition({0.0f, 1.0f, 2.0f});
    backdrop->getComponent<skyFollow>()->targetTrans.reset();
    h.frames(3);
    EXPECT_EQ(backdrop->transform().position(), glm::vec3(0.0f, 1.0f, 2.0f));
    EXPECT_FALSE(h.log.contains("missing"));
}

TEST(RockRotateTest, ThirtySixHeadingsOneTurnEachAndTheBehaviourGoes) {
    HeadlessWorld h(7);
    std::vector<engine::GameObject*> rocks;
    for (int i = 0; i < 400; ++i) {
        auto& rock = h.world.createObject("Rock");
        rock.transform().setEulerAngles({0.0f, 5.0f, 0.0f});  // a turn adds to what the rock had
        rock.addComponent<rockRotate>();
        rocks.push_back(&rock);
    }
    // A second generator with the world's seed gives the number the world's own would give first.
    // The two agree at the end only if no rock drew from it.
    const std::uint64_t before = engine::Random(7).next();
    h.frames(3);
    std::set<int> headings;
    for (engine::GameObject* rock : rocks) {
        EXPECT_EQ(rock->getComponent<rockRotate>(), nullptr);
        // Taking off the starting 5 degrees leaves a multiple of 10: a yaw of 355 gives 350, step
        // 35. The remainder below folds a full turn, step 36, onto heading 0.
        const float yaw = rock->transform().eulerAngles().y - 5.0f;
        const float step = std::round(yaw / 10.0f);
        EXPECT_NEAR(yaw, step * 10.0f, 1e-2f);
        headings.insert(static_cast<int>(step) % 36);
    }
    EXPECT_EQ(headings.size(), 36u);
    EXPECT_EQ(*headings.begin(), 0);
    EXPECT_EQ(*headings.rbegin(), 35);
    // The race's own generator was not drawn from.
    EXPECT_EQ(h.world.random().next(), before);
}

struct RigidSpeedCase {
    glm::vec3 velocity;
    float needleDegrees;
};
class RigidSpeedTest : public ::testing::TestWithParam<RigidSpeedCase> {};

TEST_P(RigidSpeedTest, NeedleShowsTheVerticalSpeedAsDegreesAboutZ) {
    HeadlessWorld h;
    auto& gauge = h.world.createObject("Gauge");
    auto& needle = h.world.createObject("Needle", &gauge.transform());
    // Starting tilted about all three axes shows that the reading replaces the whole rotation
    // instead of being added to it.
    needle.transform().setEulerAngles({10.0f, 20.0f, 30.0f});
    auto& body = h.world.createObject("Wreck");
    auto& rb = body.addComponent<engine::Rigidbody>();
    // Gravity would change the vertical speed during the frame and move the needle off the
    // expected angle.
    rb.setUseGravity(false);
    body.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    body.addComponent<rigidSpeed>().needle = needle.transform();
    h.frames(1);
    rb.setVelocity(GetParam().velocity);
    h.frames(1);
    const glm::quat want = engine::Transform::euler({0.0f, 0.0f, GetParam().needleDegrees});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means the two agree.
    EXPECT_NEAR(std::abs(glm::dot(needle.transform().rotation(), want)), 1.0f, 1e-5f);
}

// Sideways and forward speed must leave the needle at 0, and a fall keeps its sign: 40 units a
// second downward reads -40 degrees.
INSTANTIATE_TEST_SUITE_P(Velocities, RigidSpeedTest,
                         ::testing::Values(RigidSpeedCase{{0.0f, 0.0f, 0.0f}, 0.0f},
                                           RigidSpeedCase{{12.0f, 0.0f, -30.0f}, 0.0f},
                                           RigidSpeedCase{{0.0f, 25.0f, 5.0f}, 25.0f},
                                           RigidSpeedCase{{0.0f, -40.0f, 0.0f}, -40.0f}));

}  // namespace
}  // namespace game
