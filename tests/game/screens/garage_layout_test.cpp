// The garage's showroom (the hill road and the bike coming down it) is drawn by a camera of its own over
// the garage screen; it must stay out of the bottom row of buttons in every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

// Opens the garage from the main menu in windows of several shapes and checks, in screen pixels,
// that its parts keep clear of each other and of the window's edges. Each size gets a fresh
// MenuRig whose window is sized before the menu loads; then Play is clicked, time runs, and world
// positions are projected through the camera that draws them. Texts and buttons are compared as
// upright rectangles from onScreen(), while meshes go through outlineOnScreen() and overlaps(),
// which follow their shape more closely.
TEST(GarageLayout, TheShowroomDrawsAboveTheBottomRowOfButtons) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(720, 1280)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        rig.h.seconds(1.0);
        const engine::Camera& showroom =
            *engine::require(rig.object("Showroom Camera"), "Showroom Camera").getComponent<engine::Camera>();
        // The camera's rect is a fraction of the window and y grows upwards from the bottom edge,
        // so a rect.y of 0.25 in a window 720 high would put the showroom's lower edge at pixel
        // 180.
        const float showroomBottom = showroom.rect.y * static_cast<float>(size.y);
        engine::GameObject* menuCamera = rig.object("Menu Camera");
        ASSERT_NE(menuCamera, nullptr);
        const engine::Camera& ui = *menuCamera->getComponent<engine::Camera>();
        for (const char* button : {"StartBtn", "BuyBtn", "UpgradeBtn", "BackBtn"}) {
            const engine::Bounds b =
                engine::require(rig.object(button), button).getComponent<engine::Collider>()->bounds();
            // Either corner of the box may project higher, depending on how the camera is turned,
            // so the larger y of the two is taken as the button's top.
            const float top = std::max(ui.worldToScreenPoint(b.max, glm::vec2(size)).y,
                                       ui.worldToScreenPoint(b.min, glm::vec2(size)).y);
            EXPECT_LE(top, showroomBottom) << button << " lies under the showroom's drawing";
        }
    }
}

// Starts inside out, with min above max, so the first point merged in sets both corners and no
// separate first case is needed.
struct PixelRect {
    glm::vec2 min{1e9f}, max{-1e9f};
};

// The outline a mesh makes on the screen through a camera: the convex hull of its projected vertices.
std::vector<glm::vec2> outlineOnScreen(const engine::Camera& cam, engine::GameObject& g, glm::vec2 screen) {
    std::vector<glm::vec2> points;
    const auto& mesh = engine::require(g.getComponent<engine::MeshRenderer>(), "renderer").mesh();
    // Vertices are in the mesh's own space, so they go to world space first and then to the
    // screen; building a vec2 from the result drops the depth.
    for (const engine::Vertex& v : mesh->vertices())
        points.emplace_back(cam.worldToScreenPoint(g.transform().transformPoint(v.position), screen));
    // The hull passes below walk the points from left to right and back, which works only if they
    // are sorted by x, with ties broken by y.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when the path o, a, b turns left: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 1 = 1. Zero
    // means the three lie on one line.
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both passes before trimming: neither can write more entries than there are points.
    std::vector<glm::vec2> hull(2 * points.size());
    size_t k = 0;
    // Builds the lower edge from left to right. A point that makes no left turn is dropped,
    // including one on a straight line: with (0,0), (1,0), (2,0) the cross product is 0, so (2,0)
    // replaces (1,0).
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Builds the upper edge from right to left, starting at the second-last point because the last
    // one already ends the lower edge. The limit t stops this pass from removing points of the
    // finished lower edge.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The upper pass ends on the starting point again, so that repeat is cut off; a unit square
    // fills five entries and keeps four. Left in, it would give overlaps() an edge of zero length,
    // whose zero normal flattens both spans to 0 and reads as a gap. A single point is kept as it
    // is.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Whether a convex outline and a rectangle overlap: no edge of either separates them.
bool overlaps(const std::vector<glm::vec2>& hull, const PixelRect& r) {
    // The corners are listed in order round the rectangle, so each neighbouring pair is a real
    // edge.
    const std::vector<glm::vec2> box{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    // Projects both shapes onto the normal of each edge of the given shape and looks for a
    // direction in which their spans don't meet. For convex shapes one such direction proves that
    // they are apart.
    const auto separated = [&](const std::vector<glm::vec2>& shape) {
        for (size_t i = 0; i < shape.size(); ++i) {
            const glm::vec2 e = shape[(i + 1) % shape.size()] - shape[i];
            // The normal needn't have unit length, because its length scales both spans alike.
            const glm::vec2 n(-e.y, e.x);
            float aMin = 1e30f, aMax = -1e30f, bMin = 1e30f, bMax = -1e30f;
            for (glm::vec2 p : hull)
                aMin = std::min(aMin, glm::dot(n, p)), aMax = std::max(aMax, glm::dot(n, p));
            for (glm::vec2 p : box)
                bMin = std::min(bMin, glm::dot(n, p)), bMax = std::max(bMax, glm::dot(n, p));
            // Touching counts as apart: spans of 0 to 5 and 5 to 9 are separated. Shapes that
            // merely share an edge therefore pass the tests.
            if (aMax <= bMin || bMax <= aMin) return true;
        }
        return false;
    };
    // The edges of both shapes must be tried, since the only gap may lie across an edge of the
    // other one.
    return !separated(hull) && !separated(box);
}

// Gives the upright rectangle round all eight projected corners of a world box. The bits of i
// choose min or max per axis, so i = 5 takes max x, min y and max z. No two corners can be assumed
// to be the extremes once a camera has turned or foreshortened the box.
PixelRect onScreen(const engine::Camera& cam, const engine::Bounds& b, glm::vec2 screen) {
    PixelRect r;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
        const glm::vec2 p(cam.worldToScreenPoint(c, screen));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// The world bounds of what a group draws: its active texts and meshes.
engine::Bounds drawnBounds(engine::GameObject& group) {
    // Stays empty when nothing in the group is active. Inactive children are left out because they
    // would widen the box with things the player can't see.
    engine::Bounds b;
    group.visit(false, [&](engine::GameObject& c) {
        if (auto* t = c.getComponent<engine::TextMesh>(); t && c.activeInHierarchy())
            b.encapsulate(t->worldBounds());
        if (auto* m = c.getComponent<engine::MeshRenderer>(); m && c.activeInHierarchy())
            b.encapsulate(m->worldBounds());
        return true;
    });
    return b;
}

// The showroom's pad and the bike parked on it stay clear of the bike's name and its stat rows, in
// every window shape, upright phones included.
TEST(GarageLayout, TheParkedShowroomBikeAndItsPadLeaveTheModelLineAndTheStatsClear) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const glm::vec2 screen(size);
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        rig.h.seconds(11.0);  // down the hill and parked
        const engine::Camera& showroom =
            *engine::require(rig.object("Showroom Camera"), "Showroom Camera").getComponent<engine::Camera>();
        const engine::Camera& ui =
            *engine::require(rig.object("Menu Camera"), "Menu Camera").getComponent<engine::Camera>();
        // Hulls are kept rather than rectangles, because the rectangle round a slanted shape has
        // corners the shape never reaches and could report a false overlap.
        std::vector<std::vector<glm::vec2>> drawn;
        for (const char* part : {"Pad", "PadRim"})
            drawn.push_back(outlineOnScreen(showroom, engine::require(rig.object(part), part), screen));
        for (const char* text : {"CarName", "SpecsBars", "NextBtn", "PrevBtn"}) {
            const engine::Bounds b = drawnBounds(engine::require(rig.object(text), text));
            // Stops here on a group that draws nothing, whose box would say nothing about the
            // layout.
            ASSERT_FALSE(b.empty()) << text;
            const PixelRect r = onScreen(ui, b, screen);
            for (const auto& outline : drawn)
                EXPECT_FALSE(overlaps(outline, r))
                    << "the showroom's pad runs over " << text << " (" << r.min.x << ", " << r.min.y
                    << ") to (" << r.max.x << ", " << r.max.y << ")";
        }
    }
}

// A seven-digit balance (the developer key P adds 999999 at a time) stays whole on the screen beside the
// title, in every window shape.
TEST(GarageLayout, ASevenDigitBalanceStaysOnTheScreen) {
    for (const glm::ivec2 size :
         {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(720, 1280), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const glm::vec2 screen(size);
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        // Stored before the menu loads; the check on the label's text further down confirms that
        // the screen shows this balance.
        rig.h.store.setInt("TotalCoins", 9999999);
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        rig.h.seconds(1.0);
        const engine::Camera& ui =
            *engine::require(rig.object("Menu Camera"), "Menu Camera").getComponent<engine::Camera>();
        engine::GameObject& corner = engine::require(rig.object("WalletCorner"), "WalletCorner");
        engine::TextMesh* coins = nullptr;
        corner.visit(false, [&](engine::GameObject& g) {
            // Keeps the last text visited under the corner, so the comparison with the balance
            // also proves that the right label was found.
            if (auto* t = g.getComponent<engine::TextMesh>()) coins = t;
            return true;
        });
        ASSERT_NE(coins, nullptr);
        ASSERT_EQ(coins->text, "9999999");
        const PixelRect r = onScreen(ui, coins->worldBounds(), screen);
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_LE(r.max.x, screen.x) << "the balance runs off the right edge";
        EXPECT_LE(r.max.y, screen.y);
        const PixelRect title = onScreen(
            ui, engine::require(rig.object("Title"), "Title").getComponent<engine::TextMesh>()->worldBounds(),
            screen);
        // The balance may stand to the right of the title, below it or above it, and touching is
        // allowed. Standing to its left isn't accepted.
        EXPECT_TRUE(r.min.x >= title.max.x || r.max.y <= title.min.y || r.min.y >= title.max.y)
            << "the balance runs into the title";
    }
}

// The turntable's bike and plinth stay clear of the title and the balance above them, whichever way the
// turntable has turned, in every window shape.
TEST(GarageLayout, TheTurntableLeavesTheTitleAndTheBalanceClear) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const glm::vec2 screen(size);
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.h.store.setInt("TotalCoins", 9999999);
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        const engine::Camera& ui =
            *engine::require(rig.object("Menu Camera"), "Menu Camera").getComponent<engine::Camera>();
        // Six looks, half a second apart, sample three seconds of turning. The title and balance
        // are measured again at each look.
        for (int turn = 0; turn < 6; ++turn) {
            rig.h.seconds(0.5);
            std::vector<std::pair<const char*, PixelRect>> above;
            for (const char* name : {"Title", "WalletCorner"}) {
                const engine::Bounds b = drawnBounds(engine::require(rig.object(name), name));
                ASSERT_FALSE(b.empty()) << name;
                above.emplace_back(name, onScreen(ui, b, screen));
            }
            engine::require(rig.object("Showcase"), "Showcase").visit(false, [&](engine::GameObject& c) {
                if (auto* m = c.getComponent<engine::MeshRenderer>(); m && c.activeInHierarchy()) {
                    const std::vector<glm::vec2> outline = outlineOnScreen(ui, c, screen);
                    for (const auto& [name, r] : above)
                        EXPECT_FALSE(overlaps(outline, r))
                            << c.name() << " runs over " << name << " at turn " << turn;
                }
                return true;
            });
        }
    }
}

// On phones narrower than 9:16 (a 412 x 860 browser, a 9:20 phone) the stat rows stay whole on the
// screen and the bottom row's buttons stand apart.
TEST(GarageLayout, NarrowPhonesKeepTheStatsOnTheScreenAndTheBottomButtonsApart) {
    for (const glm::ivec2 size : {glm::ivec2(412, 860), glm::ivec2(1080, 2400), glm::ivec2(720, 1280)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const glm::vec2 screen(size);
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        rig.h.seconds(1.0);
        const engine::Camera& ui =
            *engine::require(rig.object("Menu Camera"), "Menu Camera").getComponent<engine::Camera>();
        const PixelRect stats =
            onScreen(ui, drawnBounds(engine::require(rig.object("SpecsBars"), "SpecsBars")), screen);
        EXPECT_GE(stats.min.x, 0.0f) << "the stat labels run off the left edge";
        EXPECT_LE(stats.max.x, screen.x) << "the stat bars run off the right edge";
        std::vector<PixelRect> row;
        for (const char* button : {"BackBtn", "UpgradeBtn", "StartBtn"})
            row.push_back(onScreen(ui, drawnBounds(engine::require(rig.object(button), button)), screen));
        // Relies on the names above running from left to right. Each button must end strictly
        // before the next begins, so here even touching fails.
        for (size_t i = 0; i + 1 < row.size(); ++i)
            EXPECT_LT(row[i].max.x, row[i + 1].min.x)
                << "bottom buttons " << i << " and " << i + 1 << " touch";
    }
}

}  // namespace
}  // namespace game
