// PNG files are written whole or not at all: a full disk, a size limit or a name already taken leave
// no file (and no half-written one beside it), and a numbered capture never replaces a file.
#include "engine/render/png_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Noise does not compress: its PNG is about as large as its pixels.
std::vector<std::uint8_t> noise(int w, int h) {
    std::mt19937 gen(4);
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (auto& b : px) b = static_cast<std::uint8_t>(gen());
    return px;
}

class PngFile : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("lanesplit-png-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PngFile() { fs::create_directories(dir); }
    ~PngFile() override {
        if (mounted) ::umount(dir.c_str());
        fs::remove_all(dir);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool mounted = false;
};

TEST_F(PngFile, ANewNameGetsTheWholePictureAndATakenOneIsKeptUnlessReplacing) {
    const std::vector<std::uint8_t> px = noise(16, 8);
    const fs::path shot = dir / "ScreenShot-16X8-0.png";
    ASSERT_EQ(writePngFile(shot, 16, 8, px, PngPlacement::NeverReplace), "");
    const std::string png = contents(shot);
    ASSERT_GT(png.size(), 16u * 8u * 3u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    std::ofstream(dir / "taken.png") << "someone's picture";
    EXPECT_EQ(writePngFile(dir / "taken.png", 16, 8, px, PngPlacement::NeverReplace),
              "a file of that name is already there");
    EXPECT_EQ(contents(dir / "taken.png"), "someone's picture");
    EXPECT_EQ(writePngFile(dir / "taken.png", 16, 8, px, PngPlacement::Replace), "");
    EXPECT_EQ(contents(dir / "taken.png"), png);
    EXPECT_EQ(names(), (std::vector<std::string>{"ScreenShot-16X8-0.png", "taken.png"})) << "nothing beside";
    EXPECT_NE(writePngFile(dir / "no-such-folder" / "a.png", 16, 8, px, PngPlacement::Replace), "");
}

// The disk fills mid-write: no file at all (not a 0-byte or a cut one), and the reason names it.
TEST_F(PngFile, APictureThatCannotBeWrittenWholeLeavesNoFile) {
    const std::vector<std::uint8_t> px = noise(256, 256);  // about 190 KiB of PNG
    // A 64 KiB disk where the machine lets us make one (as root), and a file size limit everywhere.
    const int mount = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k");
    mounted = mount == 0;
    const struct {
        const char* what;
        bool available;
        const char* reason;
    } cases[] = {{"a full disk", mounted, "No space left on device"},
                 {"a file size limit", true, "File too large"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.available) continue;
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (std::string(c.what) == "a file size limit") {
            rlimit small = saved;
            small.rlim_cur = 32 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        for (PngPlacement placement : {PngPlacement::NeverReplace, PngPlacement::Replace}) {
            const std::string why = writePngFile(dir / "ScreenShot-256X256-0.png", 256, 256, px, placement);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(names().empty()) << names()[0];
    }
}

}  // namespace
}  // namespace engine
