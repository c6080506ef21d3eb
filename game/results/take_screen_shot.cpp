#include "game/results/take_screen_shot.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_changes.h"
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
        engine::Log::warning("Screenshot not saved: the folder " + dir.string() + " cannot be written (" +
                             why + ")");
        return {};
    }
    // Read, skip past files already there and store the next number in one transaction. The first run
    // picks the file; a retry after a busy save (which may come after this returns) only moves the
    // counter past it.
    const int width = screen.width(), height = screen.height();
    auto picked = std::make_shared<std::optional<int>>();
    stored::changeInt(world().service<engine::KeyValueStore>(), keys::ScreenshotNumber,
                      [picked, dir, width, height](int number) {
                          std::error_code ec;
                          while (number < std::numeric_limits<int>::max() - 1 &&
                                 std::filesystem::exists(dir / fileName(width, height, number), ec))
                              ++number;
                          if (!picked->has_value()) *picked = number;
                          return std::max(number, **picked) + 1;
                      });
    const std::filesystem::path file = dir / fileName(width, height, picked->value_or(0));
    screen.captureScreenshot(file.string());
    return file;
}

}  // namespace game
