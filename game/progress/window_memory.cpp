/*
 * Brings back the window's last size and full-screen state, then stores later changes. restore
 * applies the kept size but only remembers the full-screen wish; observe, which counts its calls
 * as frames, carries that wish out once and then watches the window. restore has to run first for
 * the wish to count.
 */
#include "game/progress/window_memory.h"

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/player_settings.h"
#include "game/progress/saved_keys.h"

namespace game {

void WindowMemory::restore(engine::World& world, const engine::AppOptions& options) {
    const PlayerSettings s = PlayerSettings::read(world.service<engine::KeyValueStore>());
    engine::Screen& screen = engine::Screen::of(world);
    if (s.windowWidth > 0 && !options.sizeGiven) screen.setResolution(s.windowWidth, s.windowHeight, false);
    wantFullScreen_ = s.fullScreen;
}

void WindowMemory::observe(engine::World& world) {
    engine::Screen& screen = engine::Screen::of(world);
    engine::KeyValueStore& store = world.service<engine::KeyValueStore>();
    // The kept size is applied after the first frame; full screen follows it.
    if (++framesSeen_ < 2) return;
    if (!fullScreenAsked_) {
        fullScreenAsked_ = true;
        // Returning after the request keeps the state from before the switch from being stored
        // over the wish.
        if (wantFullScreen_ && !screen.fullScreen()) {
            screen.setFullScreen(true);
            return;
        }
    }
    const int full = screen.fullScreen() ? 1 : 0;
    if (keys::get(store, keys::FullScreen) != full) keys::set(store, keys::FullScreen, full);
    // A full-screen size is not recorded, so the last windowed size stays kept.
    if (full) {
        steadyFrames_ = 0;
        return;
    }
    const glm::ivec2 size = screen.windowSize();  // what setResolution asks in, on any display
    if (size.x != lastWidth_ || size.y != lastHeight_) {
        lastWidth_ = size.x;
        lastHeight_ = size.y;
        steadyFrames_ = 0;
        return;
    }
    // Equality lets this pass once per steady size; each size change restarts the count, so the
    // sizes passed through in a drag are not written.
    if (++steadyFrames_ != kSettleFrames) return;
    if (lastWidth_ < PlayerSettings::kMinWindow || lastHeight_ < PlayerSettings::kMinWindow) return;
    if (keys::get(store, keys::WindowWidth) != lastWidth_) keys::set(store, keys::WindowWidth, lastWidth_);
    if (keys::get(store, keys::WindowHeight) != lastHeight_)
        keys::set(store, keys::WindowHeight, lastHeight_);
}

}  // namespace game
