#pragma once
// The scene's music, beside its sound effects. When the scene starts it brings in the scene's theme:
// the theme already playing carries on (the splash's menu theme into the menu), another one
// crossfades in. Each frame in the race it turns the theme's intensity with the bike's speed, racing
// and nitrous, and sets the bus level: lower after the crash, lower still under the pause. The crash
// sound and the results' count-up duck it further for their length (they ask the mixer). Nothing at all
// happens without a sound device, so a headless run makes no music.
#include "engine/core/behaviour.h"

namespace game {

class MusicController : public engine::Behaviour {
public:
    enum class Theme { Menu, Race };
    static constexpr float kCrossfadeSeconds = 1.5f;
    static constexpr float kPausedLevel = 0.4f;
    static constexpr float kEndedLevel = 0.6f;

    Theme theme = Theme::Menu;

    // The bus level for the race's state, and the theme's intensity for the bike (0..1).
    static float levelFor(bool paused, bool ended);
    static float intensityFor(float speed, float speedMultiplier);

    void start() override;
    void update() override;
};

}  // namespace game
