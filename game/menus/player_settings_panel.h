#pragma once
// The player settings on the settings screen: tilt sensitivity (0.5x to 2x in steps of 0.25x), calibrate
// (the device's present sideways tilt becomes level), the music and effects volumes, reduced motion, the
// frame cap (the display's rate, 30 or 60), vsync and full screen. Each change is stored at once and takes
// effect at once where it can: the frame cap, vsync and full screen in the window, tilt, motion and the best
// run's ghost in the next race. The scene binds the screen's buttons to the operations and hands over the
// labels that show the values.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/progress/player_settings.h"
#include "game/progress/saved_keys.h"

namespace engine {
class TextMesh;
}

namespace game {

class PlayerSettingsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> sensitivityText;  // "1.00x"
    engine::Ref<engine::TextMesh> levelText;        // where level is
    engine::Ref<engine::TextMesh> reducedMotionText;
    engine::Ref<engine::TextMesh> frameCapText;
    engine::Ref<engine::TextMesh> vsyncText;
    engine::Ref<engine::TextMesh> fullScreenText;
    engine::Ref<engine::TextMesh> ghostText;
    engine::Ref<engine::TextMesh> viewText;           // the 3D view's quality
    engine::Ref<engine::TextMesh> musicVolumeText;    // "MUSIC 100%"
    engine::Ref<engine::TextMesh> effectsVolumeText;  // "EFFECTS 100%"

    PlayerSettingsPanel();

    void onEnable() override;  // reads the store and shows what it holds

    void sensitivityDown();
    void sensitivityUp();
    void calibrate();
    void toggleReducedMotion();
    void cycleFrameCap();
    void toggleVsync();
    void toggleFullScreen();
    void toggleGhost();
    void cycleView();  // auto -> fast -> sharp -> auto, applied to the window at once
    // By 10 %, heard at once (the sound toggle still mutes both).
    void musicVolumeDown();
    void musicVolumeUp();
    void effectsVolumeDown();
    void effectsVolumeUp();

    const PlayerSettings& settings() const { return settings_; }

private:
    void show();
    void changeVolume(int& percent, const keys::IntKey& key, int steps);
    PlayerSettings settings_;
};

}  // namespace game
