/*
 * Picks the 3D view's scale and sample count separately, each from the first source that is set:
 * flag, stored choice, renderer default.
 */
#include "engine/app/view_quality.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/app/app_options.h"

namespace engine {

bool isSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                                 "basic render driver", "lavapipe"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

ViewQuality chooseViewQuality(const AppOptions& options, float chosenScale, int chosenSamples, bool software,
                              glm::ivec2 screen) {
    ViewQuality q;
    if (options.renderScale > 0.0f)
        q.scale = options.renderScale;
    else if (chosenScale > 0.0f)
        q.scale = chosenScale;
    else if (software) {
        // At least one pixel, so an empty screen cannot divide by zero. The root turns a pixel
        // ratio into a per-side scale: 1280 x 720 gives sqrt(230400 / 921600) = 0.5.
        const double pixels = std::max(1.0, static_cast<double>(screen.x) * static_cast<double>(screen.y));
        q.scale = static_cast<float>(std::min(1.0, std::sqrt(kSoftwareViewPixels / pixels)));
    }
    // Bounds flags and stored choices too; on screens above 2560 x 1440 the 0.25 floor overrides
    // the software pixel limit.
    q.scale = std::clamp(q.scale, 0.25f, 1.0f);
    // Zero is a real choice here (no multisampling), so only negatives fall through.
    if (options.msaa >= 0)
        q.samples = options.msaa;
    else if (chosenSamples >= 0)
        q.samples = chosenSamples;
    else
        q.samples = software ? 0 : 4;
    q.vertexLighting = software;
    return q;
}

}  // namespace engine
