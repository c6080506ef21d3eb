/*
 * Checks text geometry at two levels, the bounds of a TextMesh in object space and the pixels of a
 * label texture drawn in memory. The first test reuses one component and reads its bounds again
 * after each change of anchor or size, so bounds left over from an earlier setting would fail it.
 * The second finds the drawn text by scanning pixels and compares the middle of its extent with
 * the middle of the texture.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/render_services.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

// The anchor is the point of the text block that sits on the object's origin.
TEST(TextLayout, AnchorPlacesTheBlockAroundTheOrigin) {
    ASSERT_TRUE(Font::shared().loaded());
    // column: +1 block to the right of the origin, 0 centred, -1 to the left; row likewise upward.
    struct Case {
        TextAnchor anchor;
        // The sign tells which edge must lie on zero: +1 the left or bottom edge, -1 the right or
        // top edge, 0 the centre.
        int column;
        int row;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 1, -1},  {TextAnchor::MiddleCenter, 0, 0},
                          {TextAnchor::LowerRight, -1, 1}, {TextAnchor::UpperCenter, 0, -1},
                          {TextAnchor::MiddleLeft, 1, 0},  {TextAnchor::LowerLeft, 1, 1}};
    World world;
    installRenderServices(world);
    TextMesh& t = world.createObject("label").addComponent<TextMesh>("Score 120\nBest 990");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        t.anchor = c.anchor;
        const Bounds b = t.localBounds();
        ASSERT_FALSE(b.empty());
        // The slack grows with the text, 2 % of a line's height, so it does not depend on the
        // font's units.
        const float tol = 0.02f * t.lineHeight();
        if (c.column > 0) {
            EXPECT_NEAR(b.min.x, 0.0f, tol);
        }
        if (c.column == 0) {
            EXPECT_NEAR(b.center().x, 0.0f, tol);
        }
        if (c.column < 0) {
            EXPECT_NEAR(b.max.x, 0.0f, tol);
        }
        if (c.row < 0) {
            EXPECT_NEAR(b.max.y, 0.0f, tol);
        }
        if (c.row == 0) {
            EXPECT_NEAR(b.center().y, 0.0f, tol);
        }
        if (c.row > 0) {
            EXPECT_NEAR(b.min.y, 0.0f, tol);
        }
        EXPECT_NEAR(b.size().y, 2.0f * t.lineHeight(), tol);  // two lines
    }
    // The loop leaves the last anchor set; only the width matters here, and it must double with
    // characterSize.
    const float width = t.localBounds().size().x;
    t.characterSize = 2.0f;
    EXPECT_NEAR(t.localBounds().size().x, 2.0f * width, 1e-3f);
}

TEST(TextLayout, LabelTextureCentresItsTextInsideTheBorder) {
    auto tex = Texture::label(128, 32, "PLAY", glm::vec4(1), glm::vec4(0, 0, 0, 1), glm::vec4(1, 0, 0, 1), 2);
    // The limits start outside the texture, so the first hit replaces them all. If nothing is
    // drawn, maxX stays -1 and the assertion below stops the test before the averages are used.
    int minX = 128, maxX = -1, minY = 32, maxY = -1;
    // The loops skip the 2 pixel border. The text is white on black, so a green value above 0.5
    // picks out text pixels.
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 126; ++x)
            if (tex->getPixel(x, y).g > 0.5f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_NEAR((minX + maxX) / 2.0f, 64.0f, 3.0f);
    EXPECT_NEAR((minY + maxY) / 2.0f, 16.0f, 3.0f);
    EXPECT_EQ(tex->getPixel(0, 0), glm::vec4(1, 0, 0, 1));  // the border stays
}

}  // namespace
