#pragma once
// Shows the coins collected in this run on a HUD text, formatted again only when the count changes.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class CoinCountLabel : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> label;

    void awake() override;
    void update() override;

private:
    int shown_ = -1;  // no count is negative: the first frame always writes
};

}  // namespace game
