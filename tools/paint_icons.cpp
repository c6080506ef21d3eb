// Paints the game's icon into a hicolor icon theme tree at build time, with the same painter as the
// window's icon:  lanesplit_icons OUTDIR SIZE...  writes OUTDIR/<size>x<size>/apps/lanesplit.png.
#include <stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/content/app_icon.h"

namespace {

// Texture rows run bottom-up, PNG rows top-down.
bool writePng(const engine::Texture& t, const std::filesystem::path& path) {
    const size_t w = static_cast<size_t>(t.width()), h = static_cast<size_t>(t.height());
    std::vector<std::uint8_t> rows(w * h * 4);
    const std::vector<std::uint8_t>& px = t.pixels();
    // Row y lands in row h - 1 - y: at height 16, row 0 goes to row 15 and row 15 to row 0.
    for (size_t y = 0; y < h; ++y)
        std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(y * w * 4), w * 4,
                    rows.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4));
    // The last argument is the row stride in bytes, with no padding between rows; stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), t.width(), t.height(), 4, rows.data(), t.width() * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lanesplit_icons OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Sizes are handled in order, so a bad one ends the run with the icons before it already
    // written.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        // Requiring the parse to end at the last character rejects input such as "48px"; an empty
        // or overflowing argument sets ec.
        if (ec != std::errc() || end != arg.data() + arg.size() || size < 1 || size > 1024) {
            std::fprintf(stderr, "lanesplit_icons: '%s' is not a size from 1 to 1024\n", arg.c_str());
            return 2;
        }
        const std::filesystem::path dir = out / (arg + "x" + arg) / "apps";
        // The error_code overload does not throw; if the directory is missing, the write below
        // fails and the program returns 1, while bad arguments return 2.
        std::error_code ec2;
        std::filesystem::create_directories(dir, ec2);
        if (!writePng(*game::content::appIcon(size), dir / "lanesplit.png")) {
            std::fprintf(stderr, "lanesplit_icons: could not write %s\n", (dir / "lanesplit.png").c_str());
            return 1;
        }
    }
    return 0;
}
