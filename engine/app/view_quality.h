#pragma once
// How the window draws the 3D view: its share of the window's resolution and its multisampling.
// The flags win (--render-scale, --msaa), then what the player chose (Screen's stored choice), then the
// renderer's default: a GPU draws the view at full size with 4x multisampling; a software renderer
// (Mesa's llvmpipe, softpipe and the like rasterise on the CPU, every pixel costs) draws it without
// multisampling and at most kSoftwareViewPixels, scaled up, while the HUD and menus stay at full size,
// and lights it per vertex rather than per pixel.
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

struct AppOptions;

struct ViewQuality {
    float scale = 1.0f;
    int samples = 0;
    bool vertexLighting = false;  // a software renderer lights per vertex (the same look on flat faces)
    bool operator==(const ViewQuality&) const = default;
};

// 640 x 360: with it a 1280 x 720 race stays near 60 frames a second on four CPU cores.
inline constexpr int kSoftwareViewPixels = 640 * 360;

// Whether GL_RENDERER names a renderer that rasterises on the CPU.
bool isSoftwareRenderer(std::string_view glRenderer);

// chosenScale / chosenSamples: the player's stored choice, 0 and -1 for "the renderer's default".
ViewQuality chooseViewQuality(const AppOptions& options, float chosenScale, int chosenSamples, bool software,
                              glm::ivec2 screen);

}  // namespace engine
