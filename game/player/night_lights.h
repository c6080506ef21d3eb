#pragma once
// Switches the light its lamps throw on the road on when the scene is dark (the night scenery sets a
// dim ambient light) and off in daylight, where a pool of light would only look like paint. The lamps
// themselves always glow.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class NightLights : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> pools;  // scene data: the light pools to switch
    float darkAmbient = 0.3f;                            // ambient luminance below which it is night

    void update() override;

private:
    bool lit_ = false;
    bool decided_ = false;
};

}  // namespace game
