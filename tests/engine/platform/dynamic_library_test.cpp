// Libraries opened at run time: all of a library's functions or none, with the reason when none.
#include "engine/platform/dynamic_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sdl_library.h"

namespace {

using engine::DynamicLibrary;

struct Case {
    const char* file;
    std::vector<const char*> names;
    const char* error;  // what error() must contain; null when the library loads
};

TEST(DynamicLibrary, KeepsEveryFunctionOrNone) {
    const std::vector<Case> cases = {
        {"libm.so.6", {"cos", "sqrt"}, nullptr},
        {"liblanesplit-absent.so.0", {"cos"}, "liblanesplit-absent.so.0 could not be loaded"},
        {"libm.so.6", {"cos", "SDL_Init"}, "libm.so.6 has no SDL_Init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.names.size() > 1 ? c.names[1] : c.names[0]));
        const DynamicLibrary lib(c.file, c.names);
        EXPECT_EQ(lib.loaded(), c.error == nullptr);
        if (c.error) {
            EXPECT_NE(lib.error().find(c.error), std::string::npos) << lib.error();
            for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(lib.symbol(i), nullptr);
            continue;
        }
        EXPECT_TRUE(lib.error().empty());
        // The addresses are the functions named, in the order named.
        auto* cosine = reinterpret_cast<double (*)(double)>(lib.symbol(0));
        auto* root = reinterpret_cast<double (*)(double)>(lib.symbol(1));
        ASSERT_NE(cosine, nullptr);
        ASSERT_NE(root, nullptr);
        EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
        EXPECT_DOUBLE_EQ(root(2.0), std::sqrt(2.0));
        EXPECT_EQ(lib.symbol(c.names.size()), nullptr);
    }
}

// The game's SDL calls reach the library opened on first use, arguments and results intact.
TEST(SdlLibrary, CallsReachTheOpenedLibrary) {
    ASSERT_TRUE(engine::sdlAvailable()) << SDL_GetError();
    EXPECT_STREQ(SDL_GetScancodeName(SDL_SCANCODE_A), "A");
    EXPECT_STREQ(SDL_GetScancodeName(SDL_SCANCODE_F11), "F11");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 7);
    EXPECT_EQ(surface->h, 3);
    SDL_FreeSurface(surface);
}

}  // namespace
