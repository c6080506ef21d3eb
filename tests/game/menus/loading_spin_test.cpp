// The loading indicator: seven frames, 0.2 s each, the last one kept, and the race scene loaded in the
// background from its start.
#include "game/menus/loading_spin.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/scene_list.h"
#include "support/headless_world.h"

namespace game {
namespace {

TEST(LoadingSpin, StepsThroughSevenFramesOnceAndLoadsTheRace) {
    testsupport::HeadlessWorld h;
    int raceBuilds = 0;
    h.world.scenes().add("Menu", 1, [](engine::World&) {});
    // The scene's build function does nothing but count, which shows both when the race is built
    // and how often.
    h.world.scenes().add(std::string(kRaceSceneName), 3, [&](engine::World&) { ++raceBuilds; });
    h.world.loadScene("Menu");
    std::vector<std::shared_ptr<engine::Material>> frames;
    // Eight materials for seven steps: the spare one at index 7 is what the renderer starts with,
    // so the change to frame 0 can be seen.
    for (int i = 0; i < 8; ++i) frames.push_back(engine::Material::createUnlit());
    auto& g = h.world.createObject("Loading");
    auto& renderer = g.addComponent<engine::MeshRenderer>(engine::Mesh::box(glm::vec3(1.0f)), frames[7]);
    // The list is filled before any frame runs, because the component shows its first material on
    // the first frame.
    g.addComponent<LoadingSpin>()._loadingMaterials = frames;

    EXPECT_EQ(renderer.sharedMaterial(), frames[7]) << "nothing before its start";
    h.frames(1);
    EXPECT_EQ(renderer.sharedMaterial(), frames[0]);
    EXPECT_EQ(raceBuilds, 0) << "loading in the background";
    // The build comes some frames after the start, so it is waited for with a limit instead of
    // being expected at once.
    EXPECT_TRUE(h.until([&] { return raceBuilds > 0; }, 60));
    // The extra frames would reveal a second build.
    h.frames(30);
    EXPECT_EQ(raceBuilds, 1);
}

TEST(LoadingSpin, TheSeventhFrameStays) {
    testsupport::HeadlessWorld h;
    std::vector<std::shared_ptr<engine::Material>> frames;
    for (int i = 0; i < 7; ++i) frames.push_back(engine::Material::createUnlit());
    auto& g = h.world.createObject("Loading");
    auto& renderer = g.addComponent<engine::MeshRenderer>(engine::Mesh::box(glm::vec3(1.0f)), frames[0]);
    g.addComponent<LoadingSpin>()._loadingMaterials = frames;
    h.frames(1);
    // Time is taken once frame 0 is already showing, so frame k is due at 0.2 * k; frame 3, for
    // example, at 0.6 s.
    const double t0 = h.world.time().time;
    std::vector<std::pair<double, int>> changes;
    // At 60 frames a second this covers 3 s. The last change is due at 1.2 s, which leaves plenty
    // of time for an unwanted loop to show.
    for (int i = 0; i < 180; ++i) {
        h.frames(1);
        // Materials are told apart by pointer, and the position in the list is the frame number; 7
        // would mean a material that is not in the list.
        const int k = static_cast<int>(std::find(frames.begin(), frames.end(), renderer.sharedMaterial()) -
                                       frames.begin());
        // Only changes are recorded, so the list holds one entry per frame shown, the first of
        // them for frame 0.
        if (changes.empty() || changes.back().second != k) changes.push_back({h.world.time().time - t0, k});
    }
    ASSERT_EQ(changes.size(), 7u) << "0 shown at the start, then 1 to 6 and no loop";
    // Starts at 1 because entry 0 only marks the first sample, not a change.
    for (int k = 1; k < 7; ++k) {
        EXPECT_EQ(changes[static_cast<size_t>(k)].second, k);
        EXPECT_NEAR(changes[static_cast<size_t>(k)].first, 0.2 * k, 0.02) << k;
    }
    // No race scene registered: the load is refused with a log line and the frames still run.
    EXPECT_TRUE(h.log.contains("couldn't be loaded"));
}

}  // namespace
}  // namespace game
