#include "game/results/take_screen_shot.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/saved_keys.h"
#include "game/progress/total_coins.h"

namespace game {

namespace {

// Makes the folder if needed; an empty reason means it can be written.
std::string unwritableReason(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    const std::filesystem::path probe = dir.empty() ? std::filesystem::path(".") : dir;
    if (::access(probe.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

std::string takeScreenShot::fileName(int width, int height, int number) {
    return "ScreenShot-" + std::to_string(width) + "X" + std::to_string(height) + "-" +
           std::to_string(number) + ".png";
}

void takeScreenShot::update() {
    // A player's G must not resize the window and fill the disk.
    if (!devMode) return;
    if (!world().service<engine::Input>().keyDown(engine::Key::G)) return;
    capture();
}

std::filesystem::path takeScreenShot::capture() {
    engine::Screen& screen = engine::Screen::of(world());
    screen.setResolution(kWidth, kHeight, false);
    // The size now in effect: the request above takes hold between frames.
    resolution = std::to_string(screen.width()) + "X" + std::to_string(screen.height());
    const std::filesystem::path dir = screen.captureDirectory();
    if (const std::string why = unwritableReason(dir); !why.empty()) {
        engine::Log::line("Screenshot not saved: the folder " + dir.string() + " cannot be written (" + why +
                          ")");
        return {};
    }
    engine::KeyValueStore& store = world().service<engine::KeyValueStore>();
    int number = std::max(keys::get(store, keys::ScreenshotNumber), 0);
    std::filesystem::path file;
    std::error_code ec;
    for (;; ++number) {
        file = dir / fileName(screen.width(), screen.height(), number);
        if (!std::filesystem::exists(file, ec)) break;
    }
    screen.captureScreenshot(file.string());
    keys::set(store, keys::ScreenshotNumber, number + 1);
    return file;
}

}  // namespace game
