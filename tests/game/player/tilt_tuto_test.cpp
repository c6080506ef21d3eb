// The tilt hint over four races in the real race scene, and its absence in touch mode.
#include "game/player/tilt_tuto.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/player/control_mode.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

// A match at position 0 means the line starts with the prefix, so a line that merely contains it
// is not counted.
int spawnStarts(const MenuRig& rig) {
    int n = 0;
    for (const std::string& line : rig.h.log.lines())
        if (line.rfind("GenerateRM.index:", 0) == 0) ++n;
    return n;
}

TEST(TiltTuto, ShownInTheFirstThreeTiltRacesAndEachTimeItGoesTheSpawnersStartAgain) {
    MenuRig rig;
    ControlMode::mode = ControlMode::Gyro;
    struct Race {
        int storedAfter;
        bool shown;
    };
    // The counter goes up while the hint is still shown and stops at 3, so the fourth race leaves
    // it at 3 and builds no hint.
    const Race races[] = {{1, true}, {2, true}, {3, true}, {3, false}};
    for (int i = 0; i < 4; ++i) {
        // Without this, spawnStarts would add the earlier races' lines to this race's count.
        rig.h.log.clear();
        rig.load(kRaceSceneName);
        EXPECT_EQ(rig.h.store.getInt("tiltPlayTimes"), races[i].storedAfter) << "race " << i + 1;
        engine::GameObject* tuto = rig.object("TiltTuto");
        EXPECT_EQ(tuto != nullptr, races[i].shown) << "race " << i + 1;
        if (races[i].shown) {
            engine::GameObject* hint = rig.object("Description");
            ASSERT_NE(hint, nullptr);
            // The waits add up: 0.9 s, then 1.6 s, then 3.1 s, each just on the proving side of
            // the 1 s, 1.5 s and 3 s marks.
            rig.h.seconds(0.9);
            EXPECT_EQ(hint->transform().localScale(), glm::vec3(0.0f)) << "hidden for the first second";
            rig.h.seconds(0.7);
            EXPECT_EQ(hint->transform().localScale(), glm::vec3(1.0f)) << "grown by 1.5 s";
            EXPECT_EQ(spawnStarts(rig), 1) << "only the controller's own start so far";
            rig.h.seconds(1.5);
            EXPECT_EQ(rig.object("TiltTuto"), nullptr) << "gone after 3 s";
        } else {
            rig.h.frames(2);
        }
        EXPECT_EQ(spawnStarts(rig), 2) << "race " << i + 1 << ": the hint's going starts a second set";
    }
}

TEST(TiltTuto, TouchRacesHaveNoHint) {
    MenuRig rig;
    rig.load(kRaceSceneName);
    rig.h.seconds(3.5);
    EXPECT_EQ(rig.object("TiltTuto"), nullptr);
    // A touch race leaves the counter unwritten, so it uses up none of the three showings.
    EXPECT_FALSE(rig.h.store.hasKey("tiltPlayTimes"));
    EXPECT_EQ(spawnStarts(rig), 1);
}

}  // namespace
}  // namespace game
