/*
 * Checks two decisions with tables of cases: whether a renderer's name means software rendering,
 * and which scale, sample count and lighting a view gets. The second takes the software answer as
 * a plain input, so neither test needs a graphics context.
 */
#include "engine/app/view_quality.h"

#include <gtest/gtest.h>

#include "engine/app/app_options.h"

namespace {

using namespace engine;

// Some words occur on both sides: the llvmpipe and radeonsi names both contain LLVM, and Mesa
// appears in a software and a hardware name. Matching on either would misjudge a GPU. An empty
// name counts as a GPU.
TEST(ViewQuality, SoftwareRenderersAreToldFromGpusByTheirName) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// The flags win over the player's stored choice, which wins over the renderer's default; a software
// renderer's default view holds at most kSoftwareViewPixels whatever the window's size.
TEST(ViewQuality, FlagsThenThePlayersChoiceThenTheRenderersDefault) {
    AppOptions none;
    AppOptions flags;
    flags.renderScale = 0.75f;
    flags.msaa = 2;
    const struct {
        const char* name;
        // A reference, so none and flags must outlive the table. In the rows, scale 0 and samples
        // -1 stand for no stored choice, while 0 samples is a real choice.
        const AppOptions& options;
        float chosenScale;
        int chosenSamples;
        bool software;
        glm::ivec2 screen;
        ViewQuality want;
    } cases[] = {
        {"gpu default", none, 0.0f, -1, false, {1920, 1080}, {1.0f, 4}},
        {"software 720p", none, 0.0f, -1, true, {1280, 720}, {0.5f, 0}},
        {"software 1080p", none, 0.0f, -1, true, {1920, 1080}, {1.0f / 3.0f, 0}},
        {"software small window", none, 0.0f, -1, true, {640, 360}, {1.0f, 0}},
        {"software huge window", none, 0.0f, -1, true, {7680, 4320}, {0.25f, 0}},
        {"the player's choice on software", none, 1.0f, 4, true, {1920, 1080}, {1.0f, 4}},
        {"the player's choice on a gpu", none, 0.5f, 0, false, {1920, 1080}, {0.5f, 0}},
        {"flags over the choice", flags, 0.5f, 0, true, {1920, 1080}, {0.75f, 2}},
    };
    for (const auto& c : cases) {
        const ViewQuality q =
            chooseViewQuality(c.options, c.chosenScale, c.chosenSamples, c.software, c.screen);
        // Compared with a tolerance because of scales such as 1/3. Both 1280x720 at 1/2 and
        // 1920x1080 at 1/3 come to 640x360, and a 640x360 window keeps scale 1.
        EXPECT_NEAR(q.scale, c.want.scale, 1e-4f) << c.name;
        EXPECT_EQ(q.samples, c.want.samples) << c.name;
        // A software renderer lights per vertex whatever the view's size: the pixels cost there.
        EXPECT_EQ(q.vertexLighting, c.software) << c.name;
    }
}

}  // namespace
