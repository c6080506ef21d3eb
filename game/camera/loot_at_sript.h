#pragma once
// Keeps its object facing whichever of several alternative models is shown (the last active one wins).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class LootAtSript : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Bike;

    void update() override;
};

}  // namespace game
