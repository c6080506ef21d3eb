#pragma once
// Picks the scenery variant of a race scene when its object starts: draws a position of the variant
// table (the last position is never drawn, so the variants are not equally likely) and activates that
// variant's scenery and sky.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/run_state.h"

namespace game {

class GenerateRM : public engine::Behaviour {
public:
    static constexpr int kVariants = 5;

    std::vector<engine::Ref<engine::GameObject>> RMS;          // scenery per variant, inactive; may be empty
    std::vector<engine::Ref<engine::GameObject>> skyboxPlane;  // sky per variant, inactive
    int index = 0;                                             // the drawn position in randArray
    inline static int& currentRM = state::run.currentRM;       // the variant of the current race scene
    // Position 15 holds a 2 where the pattern would have a 0: variant 2 comes up 6 times in 24 draws.
    std::array<int, 25> randArray{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 2, 1, 2, 3, 4, 0, 1, 2, 3, 4};
    void awake() override;

    void start() override;
};

}  // namespace game
