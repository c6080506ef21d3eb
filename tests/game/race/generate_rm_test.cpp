/*
 * Checks that a random draw brings up one matching pair of scenery and sky. The fixture fills a
 * generator with inactive objects, frames or direct starts make it draw, and the tests compare the
 * static result with the active flags, the log and the drawn frequencies. Because that result is
 * static, each test reads it only after its own draw.
 */
#include "game/race/generate_rm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "support/headless_world.h"

namespace game {
namespace {

struct GenerateRMTest : ::testing::Test {
    testsupport::HeadlessWorld h{77};
    std::vector<engine::GameObject*> scenery, skies;

    GenerateRM& generator(bool withScenery = true) {
        engine::World::BuildScope scope(h.world);
        auto& g = h.world.createObject("GenerateRM");
        auto& rm = g.addComponent<GenerateRM>();
        for (int v = 0; v < GenerateRM::kVariants; ++v) {
            auto& sky = h.world.createObject("sky" + std::to_string(v));
            // Skies and scenery begin inactive, so one found active later was switched on by the
            // generator.
            sky.setActive(false);
            skies.push_back(&sky);
            rm.skyboxPlane.emplace_back(sky);
            // Leaves RMS empty while skyboxPlane still has an entry for each variant.
            if (!withScenery) continue;
            auto& rms = h.world.createObject("scenery" + std::to_string(v));
            rms.setActive(false);
            scenery.push_back(&rms);
            rm.RMS.emplace_back(rms);
        }
        return rm;
    }
};

TEST_F(GenerateRMTest, ActivatesOnlyTheDrawnVariantAndLogsIt) {
    GenerateRM& rm = generator();
    h.frames(1);
    const int v = GenerateRM::currentRM;
    ASSERT_GE(v, 0);
    ASSERT_LT(v, GenerateRM::kVariants);
    // index is a position in randArray, and the value stored there is the variant, so the two
    // numbers may differ.
    EXPECT_EQ(v, rm.randArray[static_cast<size_t>(rm.index)]);
    for (int i = 0; i < GenerateRM::kVariants; ++i) {
        EXPECT_EQ(scenery[static_cast<size_t>(i)]->activeSelf(), i == v) << "scenery " << i;
        EXPECT_EQ(skies[static_cast<size_t>(i)]->activeSelf(), i == v) << "sky " << i;
    }
    EXPECT_EQ(h.log.count("currentRM" + std::to_string(v)), 1);
}

TEST_F(GenerateRMTest, WithoutSceneryTheSkyStillComesUp) {
    generator(false);
    h.frames(1);
    EXPECT_TRUE(skies[static_cast<size_t>(GenerateRM::currentRM)]->activeSelf());
}

TEST_F(GenerateRMTest, VariantTwoComesUpMostAndTheLastPositionNever) {
    GenerateRM& rm = generator();
    constexpr int kDraws = 24000;
    std::array<int, GenerateRM::kVariants> counts{};
    int highestIndex = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Each direct call draws again and overwrites currentRM, so it is counted before the next
        // one.
        rm.start();
        ++counts[static_cast<size_t>(GenerateRM::currentRM)];
        highestIndex = std::max(highestIndex, rm.index);
    }
    EXPECT_EQ(highestIndex, 23);
    // Weights per variant, summing to 24: variant 2 should come up 24000 * 6 / 24 = 6000 times,
    // give or take 240.
    const std::array<int, GenerateRM::kVariants> expected{4, 5, 6, 5, 4};  // out of 24
    for (size_t v = 0; v < counts.size(); ++v)
        EXPECT_NEAR(counts[v], kDraws * expected[v] / 24, kDraws / 100) << "variant " << v;
}

}  // namespace
}  // namespace game
