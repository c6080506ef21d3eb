/*
 * Builds roadside props, towers and distant backdrops from primitive shapes that carry their own
 * colours. A builder collects placed shapes in a Parts list and build() merges them into one mesh;
 * skyWalls alone fills its vertex arrays directly. Props and towers go through once(), which keeps
 * the mesh in a function-local slot and hands the same one to later callers. Backdrops depend on
 * colours or positions passed in, so each call makes a new mesh. Shapes are centred on their own
 * origin: a cylinder 5 high placed at y = 2.5 stands on y = 0.
 */
#include "game/scenery/scenery_props.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game::scenery {

namespace {

using engine::Axis;
using engine::Mesh;
using engine::rgb;
using glm::vec3;
using glm::vec4;

// Collects placed parts and merges them into one mesh.
class Parts {
public:
    // Rotations are in degrees, like the lean angles makePalm passes. The returned reference lets
    // calls chain.
    Parts& add(std::shared_ptr<Mesh> m, vec3 at, vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
        parts_.push_back({std::move(m), engine::partTransform(at, euler, scale), vec4(1.0f)});
        return *this;
    }
    Parts& box(vec3 size, vec3 at, vec4 c, vec3 euler = vec3(0.0f)) {
        return add(Mesh::box(size, c), at, euler);
    }
    std::shared_ptr<Mesh> build() const { return Mesh::merge(parts_); }

private:
    std::vector<Mesh::Part> parts_;
};

vec4 mix(const vec4& a, const vec4& b, float t) {
    return a + (b - a) * t;
}

// make runs only while slot is empty, so later callers share the first mesh, and changing it
// through one pointer changes it for all. The check takes no lock, so calls for a slot must come
// from one thread at a time.
template <class F>
std::shared_ptr<Mesh> once(std::shared_ptr<Mesh>& slot, F&& make) {
    if (!slot) slot = make();
    return slot;
}

const vec4 kTrunk = rgb(0x7a5230);
const vec4 kPalmLeaf = rgb(0x3f9a3c);
const vec4 kRock = rgb(0x8b8782);
const vec4 kPine = rgb(0x2f5e36);
const vec4 kPineLight = rgb(0x3c7342);
const vec4 kLeaf = rgb(0x4f8f3a);
const vec4 kWood = rgb(0x8a5a34);
const vec4 kRoof = rgb(0x6e3b2a);
const vec4 kCactus = rgb(0x4f8a3f);
const vec4 kRedRock = rgb(0xb5653b);
const vec4 kDarkGlass = rgb(0x2c3a48);

}  // namespace

// ---------------------------------------------------------------- coast

namespace {

std::shared_ptr<Mesh> makePalm(bool far) {
    Parts p;
    // A gently leaning trunk of three segments, then a crown of drooping fronds and coconuts.
    const float lean = 6.0f;
    vec3 top(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float r = 0.28f - 0.05f * static_cast<float>(i);
        // The bend grows by 6 degrees a segment (6, 12, 18). Each segment rises 3.2 but is 3.3
        // long, so the ends overlap at the joints. The crown ends up near x = 0.99, y = 9.6.
        const vec3 centre = top + vec3(std::sin(glm::radians(lean * (i + 1))) * 1.6f, 1.6f, 0.0f);
        p.add(Mesh::cone(r, r - 0.04f, 3.3f, far ? 4 : 7, Axis::Y, kTrunk),
              (top + centre) * 0.5f + vec3(0, 0.8f, 0), {0.0f, 0.0f, -lean * (i + 1)});
        top = centre + vec3(0, 1.6f, 0);
    }
    for (int i = 0; i < 7; ++i) {
        const float yaw = 360.0f / 7.0f * static_cast<float>(i);
        p.add(Mesh::wedge({0.9f, 0.12f, 3.4f}, i % 2 ? kPalmLeaf : rgb(0x348532)),
              top + vec3(std::sin(glm::radians(yaw)) * 1.5f, -0.35f, std::cos(glm::radians(yaw)) * 1.5f),
              {-22.0f, yaw + 180.0f, 0.0f});
    }
    for (int i = 0; i < 3; ++i) {
        const float a = glm::radians(120.0f * static_cast<float>(i));
        p.add(Mesh::sphere(0.22f, far ? 4 : 6, far ? 2 : 4, rgb(0x5b3a1e)),
              top + vec3(std::sin(a) * 0.35f, -0.3f, std::cos(a) * 0.35f));
    }
    return p.build();
}

std::shared_ptr<Mesh> makeUmbrella(bool far) {
    Parts p;
    p.add(Mesh::cylinder(0.05f, 2.4f, far ? 3 : 6, Axis::Y, rgb(0xeeeeee)), {0, 1.2f, 0});
    for (int i = 0; i < 8; ++i)
        p.add(Mesh::cone(1.6f, 0.0f, 0.7f, far ? 4 : 8, Axis::Y, i % 2 ? rgb(0xe8473c) : rgb(0xf4f1ea)),
              {0, 2.55f + 0.001f * i, 0}, {0, 45.0f * i, 0}, {1.0f - 0.02f * i, 1.0f, 1.0f - 0.02f * i});
    p.box({0.7f, 0.1f, 1.8f}, {1.2f, 0.1f, 0.4f}, rgb(0x2f80c2));  // a towel
    return p.build();
}

std::shared_ptr<Mesh> makePine(bool far) {
    Parts p;
    p.add(Mesh::cylinder(0.3f, 2.0f, far ? 4 : 6, Axis::Y, kTrunk), {0, 1.0f, 0});
    // Tiers get narrower and shorter but overlap: they span y 1.3 to 4.7, 3.45 to 6.35 and 5.6 to
    // 8.0. The 20 degree turn per tier keeps their edges from lining up.
    for (int i = 0; i < 3; ++i)
        p.add(Mesh::cone(2.4f - 0.6f * i, 0.0f, 3.4f - 0.5f * i, far ? 5 : 8, Axis::Y,
                         i % 2 ? kPineLight : kPine),
              {0, 3.0f + 1.9f * i, 0}, {0, 20.0f * i, 0});
    return p.build();
}

std::shared_ptr<Mesh> makeBroadleaf(bool far) {
    Parts p;
    p.add(Mesh::cylinder(0.32f, 3.0f, far ? 4 : 6, Axis::Y, kTrunk), {0, 1.5f, 0})
        .add(Mesh::sphere(2.3f, far ? 6 : 8, far ? 4 : 5, kLeaf), {0, 4.2f, 0})
        .add(Mesh::sphere(1.6f, far ? 5 : 7, far ? 3 : 4, rgb(0x5e9e44)), {1.3f, 5.0f, 0.6f})
        .add(Mesh::sphere(1.5f, far ? 5 : 7, far ? 3 : 4, rgb(0x44803a)), {-1.2f, 4.7f, -0.5f});
    return p.build();
}

std::shared_ptr<Mesh> makeCactus(bool far) {
    Parts p;
    p.add(Mesh::cylinder(0.45f, 5.0f, far ? 5 : 8, Axis::Y, kCactus), {0, 2.5f, 0})
        .add(Mesh::sphere(0.45f, far ? 5 : 8, far ? 2 : 4, kCactus), {0, 5.0f, 0});
    for (float side : {-1.0f, 1.0f}) {
        // The arms leave the trunk at different heights, so the plant is not symmetric. With side
        // = 1 the elbow is at 2.9, the upright runs to 4.5 and a sphere rounds off its end. The
        // horizontal piece starts 0.3 from the axis, inside the 0.45 trunk.
        const float h = side < 0 ? 2.2f : 2.9f;
        p.add(Mesh::cylinder(0.3f, 1.2f, far ? 4 : 7, Axis::X, kCactus), {side * 0.9f, h, 0})
            .add(Mesh::cylinder(0.3f, 1.6f, far ? 4 : 7, Axis::Y, kCactus), {side * 1.4f, h + 0.8f, 0});
        p.add(Mesh::sphere(0.3f, far ? 4 : 7, far ? 2 : 3, kCactus), {side * 1.4f, h + 1.6f, 0});
    }
    return p.build();
}

}  // namespace

std::shared_ptr<engine::Mesh> palmTree(Detail d) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    // Detail serves directly as an unchecked index, so its values have to be 0 and 1; each level
    // has its own slot.
    return once(m[static_cast<size_t>(d)], [d] { return makePalm(d == Detail::Far); });
}

std::shared_ptr<engine::Mesh> beachHut(int look) {
    static std::array<std::shared_ptr<Mesh>, 3> m;
    // Looks repeat after three: 4 shares the mesh of 1. look must not be negative, since -1 % 3 is
    // -1 and at() throws on the huge index that becomes.
    return once(m.at(static_cast<size_t>(look % 3)), [look] {
        const vec4 walls[] = {rgb(0x7ec8e3), rgb(0xf7a8b8), rgb(0xf9e07f)};
        Parts p;
        // The walls run from y = 0.3, the deck's top, to 2.7, where the roof wedges begin. The
        // door panel's front is at z = 1.55, just ahead of the wall face at 1.5, so it stays
        // visible.
        p.box({3.2f, 2.4f, 3.0f}, {0, 1.5f, 0}, walls[look % 3])
            .box({3.4f, 0.3f, 3.2f}, {0, 0.15f, 0}, kWood)  // deck on stilts
            .box({1.0f, 1.7f, 0.06f}, {0, 1.15f, 1.52f}, rgb(0xf4f1ea))
            .add(Mesh::wedge({3.6f, 1.2f, 1.8f}, kRoof), {0, 3.3f, 0.9f}, {0, 180.0f, 0})
            .add(Mesh::wedge({3.6f, 1.2f, 1.8f}, kRoof), {0, 3.3f, -0.9f});
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> beachUmbrella(Detail d) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    return once(m[static_cast<size_t>(d)], [d] { return makeUmbrella(d == Detail::Far); });
}

std::shared_ptr<engine::Mesh> seaRock() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        p.add(Mesh::sphere(2.4f, 7, 4, kRock), {0, 0.4f, 0}, {0, 0, 8}, {1.3f, 0.7f, 1.0f})
            .add(Mesh::sphere(1.4f, 6, 4, rgb(0x77736e)), {1.8f, 0.3f, 0.9f}, {0, 30, 0}, {1.0f, 0.8f, 1.2f});
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> lighthouse() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        p.add(Mesh::cylinder(3.5f, 1.5f, 10, Axis::Y, kRock), {0, 0.75f, 0});
        // Each section's top radius equals the next one's bottom radius (1.9 to 1.78, then 1.78 to
        // 1.66), so the taper has no steps. The five run from y = 1.5, the top of the rock, to
        // 17.5.
        for (int i = 0; i < 5; ++i)
            p.add(Mesh::cone(1.9f - 0.12f * i, 1.78f - 0.12f * i, 3.2f, 10, Axis::Y,
                             i % 2 ? rgb(0xd8362b) : rgb(0xf4f1ea)),
                  {0, 3.1f + 3.2f * i, 0});
        p.add(Mesh::cylinder(1.5f, 1.6f, 8, Axis::Y, kDarkGlass), {0, 18.4f, 0})
            .add(Mesh::cone(1.7f, 0.0f, 1.4f, 8, Axis::Y, rgb(0x333333)), {0, 19.9f, 0});
        return p.build();
    });
}

// ---------------------------------------------------------------- forest

std::shared_ptr<engine::Mesh> pineTree(Detail d) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    return once(m[static_cast<size_t>(d)], [d] { return makePine(d == Detail::Far); });
}

std::shared_ptr<engine::Mesh> broadleafTree(Detail d) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    return once(m[static_cast<size_t>(d)], [d] { return makeBroadleaf(d == Detail::Far); });
}

std::shared_ptr<engine::Mesh> boulder() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        p.add(Mesh::sphere(1.3f, 6, 4, kRock), {0, 0.5f, 0}, {10, 20, 0}, {1.2f, 0.8f, 1.0f})
            .add(Mesh::sphere(0.6f, 5, 3, rgb(0x9a968f)), {1.1f, 0.25f, 0.5f});
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> logCabin() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        for (int i = 0; i < 6; ++i) {
            // Courses are 0.45 apart while logs are 0.48 thick, so they leave no gaps. The side
            // walls sit 0.22 higher, about half a course, so the logs interlock at the corners.
            const float y = 0.25f + 0.45f * i;
            p.add(Mesh::cylinder(0.24f, 6.4f, 7, Axis::X, i % 2 ? kWood : rgb(0x7b4e2c)), {0, y, 2.3f})
                .add(Mesh::cylinder(0.24f, 6.4f, 7, Axis::X, i % 2 ? kWood : rgb(0x7b4e2c)), {0, y, -2.3f})
                .add(Mesh::cylinder(0.24f, 4.8f, 7, Axis::Z, i % 2 ? rgb(0x7b4e2c) : kWood),
                     {3.0f, y + 0.22f, 0})
                .add(Mesh::cylinder(0.24f, 4.8f, 7, Axis::Z, i % 2 ? rgb(0x7b4e2c) : kWood),
                     {-3.0f, y + 0.22f, 0});
        }
        p.add(Mesh::wedge({7.0f, 1.8f, 2.8f}, rgb(0x4a4d52)), {0, 3.6f, 1.4f}, {0, 180, 0})
            .add(Mesh::wedge({7.0f, 1.8f, 2.8f}, rgb(0x4a4d52)), {0, 3.6f, -1.4f})
            .box({0.7f, 1.6f, 0.7f}, {2.0f, 4.2f, -0.6f}, kRock)  // chimney
            .box({1.0f, 0.8f, 0.06f}, {-1.5f, 1.5f, 2.56f}, kDarkGlass);
        return p.build();
    });
}

// ---------------------------------------------------------------- desert

std::shared_ptr<engine::Mesh> cactus(Detail d) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    return once(m[static_cast<size_t>(d)], [d] { return makeCactus(d == Detail::Far); });
}

std::shared_ptr<engine::Mesh> desertRock() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        p.add(Mesh::cone(2.2f, 1.4f, 2.6f, 6, Axis::Y, kRedRock), {0, 1.3f, 0})
            .add(Mesh::cone(1.4f, 0.9f, 1.6f, 6, Axis::Y, rgb(0xc87a4a)), {1.9f, 0.8f, 0.6f}, {0, 25, 0})
            .add(Mesh::sphere(0.7f, 5, 3, rgb(0x9e5532)), {-1.8f, 0.3f, -0.8f});
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> dune() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        // Only the top of the sphere shows: a radius of 10 centred 6.5 below ground leaves a hill
        // 3.5 high, stretched 1.8 times along x.
        p.add(Mesh::sphere(10.0f, 10, 5, rgb(0xe0bf82)), {0, -6.5f, 0}, vec3(0.0f), {1.8f, 1.0f, 1.0f});
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> mesa() {
    static std::shared_ptr<Mesh> m;
    return once(m, [] {
        Parts p;
        p.add(Mesh::cone(14.0f, 10.0f, 18.0f, 7, Axis::Y, kRedRock), {0, 9.0f, 0})
            .add(Mesh::cone(10.2f, 9.6f, 1.2f, 7, Axis::Y, rgb(0xd08a5a)), {0, 18.6f, 0})
            .box({22.0f, 2.0f, 20.0f}, {0, 4.0f, 0}, rgb(0xa55a34), {0, 15, 0});  // a darker layer
        return p.build();
    });
}

// ---------------------------------------------------------------- city and night

namespace {

// floors and columns lay out the windows of one face, so a shape has 4 x floors x columns panes:
// 160 for the first tower.
struct TowerShape {
    vec3 size;
    int floors;
    int columns;
};
const std::array<TowerShape, 3> kTowers{
    {{{12.0f, 34.0f, 12.0f}, 10, 4}, {{16.0f, 22.0f, 14.0f}, 6, 5}, {{9.0f, 52.0f, 9.0f}, 16, 3}}};

// Window panes on all four faces, as single quads facing out (a box per pane would cost six times the
// vertices, and the scenery merges hundreds of towers' worth of them).
void windows(Parts& p, const TowerShape& t, const vec4& glass, float litShare, std::uint64_t seed,
             float proud = 0.03f) {
    engine::Random rng(seed);
    auto panes = std::make_shared<Mesh>();
    // The lowest 3.0 is left free for the base box that tower() adds. For the first tower, (34 -
    // 3) / 10 gives floors 3.1 high and panes about 1.7 high.
    const float floorH = (t.size.y - 3.0f) / static_cast<float>(t.floors);
    const float h = floorH * 0.275f;  // half a pane's height
    // Each face: its outward normal and the axis along it (u x up = normal keeps the quads facing out).
    const struct {
        vec3 normal, u;
        float halfDepth, halfWidth;
    } faces[] = {{{1, 0, 0}, {0, 0, -1}, t.size.x / 2, t.size.z / 2},
                 {{-1, 0, 0}, {0, 0, 1}, t.size.x / 2, t.size.z / 2},
                 {{0, 0, 1}, {1, 0, 0}, t.size.z / 2, t.size.x / 2},
                 {{0, 0, -1}, {-1, 0, 0}, t.size.z / 2, t.size.x / 2}};
    for (const auto& f : faces) {
        // For the first tower a cell is 12 / 4 = 3 wide: pane centres fall at -4.5, -1.5, 1.5 and
        // 4.5 along the face, and a pane takes 60% of its cell.
        const float cell = 2.0f * f.halfWidth / static_cast<float>(t.columns);
        for (int fl = 0; fl < t.floors; ++fl)
            for (int c = 0; c < t.columns; ++c) {
                // One draw per cell, kept or not, ties a pane's outcome to the seed and its place
                // in the loops. With litShare 1.0 nothing is skipped as long as value() stays at
                // or below 1.
                if (rng.value() > litShare) continue;
                const float y = 3.0f + floorH * (static_cast<float>(fl) + 0.5f);
                const vec3 centre = f.normal * (f.halfDepth + proud) + vec3(0.0f, y, 0.0f) +
                                    f.u * (-f.halfWidth + cell * (static_cast<float>(c) + 0.5f));
                const vec3 u = f.u * (cell * 0.3f), v(0.0f, h, 0.0f);
                panes->addQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, glass);
            }
    }
    p.add(panes, vec3(0.0f));
}

}  // namespace

std::shared_ptr<engine::Mesh> tower(int style, bool night) {
    static std::array<std::shared_ptr<Mesh>, 6> m;
    const int s = style % 3;
    // Day meshes use slots 0 to 2 and night ones 3 to 5: style 4 at night has s = 1 and slot 4.
    // style must not be negative.
    return once(m.at(static_cast<size_t>(s + (night ? 3 : 0))), [s, night] {
        const TowerShape& t = kTowers.at(static_cast<size_t>(s));
        const vec4 dayWalls[] = {rgb(0xc9c2b4), rgb(0x9fb3c4), rgb(0xd8d2c6)};
        const vec4 nightWalls[] = {rgb(0x3a3f4d), rgb(0x2f3746), rgb(0x444a58)};
        Parts p;
        p.box(t.size, {0, t.size.y / 2, 0}, night ? nightWalls[s] : dayWalls[s])
            .box({t.size.x + 0.4f, 3.0f, t.size.z + 0.4f}, {0, 1.5f, 0},
                 night ? rgb(0x252a33) : rgb(0x6f7780))
            .box({t.size.x * 0.4f, 2.0f, t.size.z * 0.4f}, {0, t.size.y + 1.0f, 0},
                 night ? rgb(0x2b303a) : rgb(0x8d949c));
        if (!night)
            windows(p, t, kDarkGlass, 1.0f, 7);
        else
            windows(p, t, rgb(0x1a1f29), 1.0f, 7);  // unlit panes; the lit ones glow on top
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> towerWindows(int style) {
    static std::array<std::shared_ptr<Mesh>, 3> m;
    const int s = style % 3;
    // Holds just the lit panes, on the same grid as tower()'s, so both meshes need the same
    // transform to line up. The seed depends only on the style, so towers of one style light the
    // same windows.
    return once(m.at(static_cast<size_t>(s)), [s] {
        const TowerShape& t = kTowers.at(static_cast<size_t>(s));
        Parts p;
        // Slightly proud of the dark panes, so the lit ones win the depth test.
        windows(p, t, rgb(0xffd98a), 0.45f, 100u + static_cast<std::uint64_t>(s), 0.06f);
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> billboard(int look) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    return once(m.at(static_cast<size_t>(look % 2)), [look] {
        const vec4 faces[] = {rgb(0xf26b1d), rgb(0x2f80c2)};
        Parts p;
        for (float z : {-2.5f, 2.5f}) p.box({0.35f, 7.0f, 0.35f}, {0, 3.5f, z}, rgb(0x6b7078));
        p.box({0.4f, 4.0f, 9.0f}, {0, 8.5f, 0}, faces[look % 2])
            .box({0.45f, 1.0f, 6.0f}, {0, 9.2f, 0}, rgb(0xf4f1ea))
            .box({0.45f, 0.6f, 4.0f}, {0, 7.8f, -1.0f}, rgb(0x2b2b2e));
        return p.build();
    });
}

std::shared_ptr<engine::Mesh> neonSign(int look) {
    static std::array<std::shared_ptr<Mesh>, 2> m;
    return once(m.at(static_cast<size_t>(look % 2)), [look] {
        const vec4 glow[] = {rgb(0xff3fa4), rgb(0x3fe0ff)};
        Parts p;
        // The frame takes look's colour and the middle bar the other: look 1 gives a glow[1] frame
        // round a glow[0] bar. The uprights end flush with the 8.0 long rails, as 3.8 + 0.2 = 4.0.
        p.box({0.3f, 0.4f, 8.0f}, {0, 8.0f, 0}, glow[look % 2])
            .box({0.3f, 0.4f, 8.0f}, {0, 10.6f, 0}, glow[look % 2])
            .box({0.3f, 2.6f, 0.4f}, {0, 9.3f, -3.8f}, glow[look % 2])
            .box({0.3f, 2.6f, 0.4f}, {0, 9.3f, 3.8f}, glow[look % 2])
            .box({0.3f, 1.2f, 4.0f}, {0, 9.3f, 0}, glow[(look + 1) % 2]);
        return p.build();
    });
}

// ---------------------------------------------------------------- ground and sky

std::shared_ptr<engine::Mesh> skyWalls(const SkyLook& look, float centreX, float front, float back,
                                       float halfWidth) {
    // Three bands per wall: solid horizon colour up to a little above the road, then the fade to the
    // zenith, so the fogged far road meets a sky of the same colour.
    const float ys[] = {-60.0f, 30.0f, 700.0f};
    const vec4 cs[] = {look.horizon, look.horizon, look.zenith};
    std::vector<engine::Vertex> v;
    std::vector<std::uint32_t> idx;
    // The y of a and b is ignored, as heights come from ys. Walls share no vertices, because each
    // needs its own normal.
    auto wall = [&](vec3 a, vec3 b, vec3 normal) {  // a to b along the bottom, seen from inside
        // Three heights make two quads: -60 to 30 with the horizon colour at both edges, then 30
        // to 700 fading from horizon to zenith.
        for (int band = 0; band < 2; ++band) {
            const auto base = static_cast<std::uint32_t>(v.size());
            v.push_back({{a.x, ys[band], a.z}, normal, cs[band], {0, 0}});
            v.push_back({{b.x, ys[band], b.z}, normal, cs[band], {1, 0}});
            v.push_back({{b.x, ys[band + 1], b.z}, normal, cs[band + 1], {1, 1}});
            v.push_back({{a.x, ys[band + 1], a.z}, normal, cs[band + 1], {0, 1}});
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
        }
    };
    const float l = centreX - halfWidth, r = centreX + halfWidth;
    wall({l, 0, front}, {r, 0, front}, {0, 0, -1});
    // back is a distance, not a coordinate: 200 puts the rear wall at z = -200.
    wall({r, 0, -back}, {l, 0, -back}, {0, 0, 1});
    wall({l, 0, -back}, {l, 0, front}, {1, 0, 0});
    wall({r, 0, front}, {r, 0, -back}, {-1, 0, 0});
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<engine::Mesh> clouds(const glm::vec4& colour, unsigned seed) {
    engine::Random rng(seed);
    Parts p;
    for (int i = 0; i < 9; ++i) {
        // Braces evaluate the three draws left to right, which keeps their order fixed for a given
        // seed; constructor arguments in parentheses would leave it to the compiler.
        const vec3 at{rng.range(-520.0f, 480.0f), rng.range(170.0f, 260.0f), rng.range(380.0f, 720.0f)};
        const float s = rng.range(22.0f, 40.0f);
        // A cloud is three overlapping puffs along x. With s = 30 the radii are 30, 24 and 18 at
        // -27, 0 and 27, the middle one raised by 7.5, before each is flattened.
        for (int k = 0; k < 3; ++k)
            p.add(Mesh::sphere(s * (1.0f - 0.2f * k), 7, 4, mix(colour, vec4(1.0f), 0.1f * k)),
                  at + vec3((k - 1) * s * 0.9f, k == 1 ? s * 0.25f : 0.0f, 0.0f), vec3(0.0f),
                  {1.0f, 0.42f, 0.6f});
    }
    return p.build();
}

std::shared_ptr<engine::Mesh> stars(float centreX, float front, float halfWidth) {
    engine::Random rng(99);
    Parts p;
    for (int i = 0; i < 160; ++i) {
        const float s = rng.range(0.8f, 2.2f);
        const vec4 c = mix(rgb(0xfff6e0), rgb(0xbcd2ff), rng.value());
        // The first 100 lie on the front wall and the other 60 alternate between the side walls,
        // all 2 units inside. Passing the centreX, front and halfWidth given to skyWalls keeps
        // them in front of the sky.
        if (i < 100)
            p.box({s, s, 0.5f},
                  {centreX + rng.range(-halfWidth, halfWidth), rng.range(90.0f, 640.0f), front - 2.0f}, c);
        else {
            const float side = i % 2 ? 1.0f : -1.0f;
            p.box({0.5f, s, s},
                  {centreX + side * (halfWidth - 2.0f), rng.range(90.0f, 640.0f), rng.range(-200.0f, front)},
                  c);
        }
    }
    return p.build();
}

std::shared_ptr<engine::Mesh> mountainRange(const glm::vec4& near, const glm::vec4& far, float centreX,
                                            float z) {
    engine::Random rng(5);
    Parts p;
    for (int i = 0; i < 14; ++i) {
        const float t = static_cast<float>(i) / 13.0f;
        // Peaks are about 138 apart and shift by up to 40 either way, so neighbours keep their
        // order and stay at least 58 apart.
        const float x = centreX - 900.0f + 1800.0f * t + rng.range(-40.0f, 40.0f);
        // Peaks above 120 get a snow cap with the mountain's own slope (0.26 / 0.2 = 1.3), lifted
        // 0.5 to cover the tip; h = 150 gives a cap 30 high.
        const float h = rng.range(60.0f, 150.0f);
        const bool back = i % 2 == 0;
        p.add(Mesh::cone(h * 1.3f, 0.0f, h, 7, Axis::Y, back ? far : near),
              {x, h / 2 - 10.0f, z + (back ? 40.0f : 0.0f)}, {0, rng.range(0.0f, 60.0f), 0});
        // Snow on the tall ones.
        if (h > 120.0f)
            p.add(Mesh::cone(h * 0.26f, 0.0f, h * 0.2f, 7, Axis::Y, rgb(0xeef2f5)),
                  {x, h - 10.0f - h * 0.1f + 0.5f, z + (back ? 40.0f : 0.0f)});
    }
    return p.build();
}

std::shared_ptr<engine::Mesh> mesaRange(const glm::vec4& colour, float centreX, float z) {
    engine::Random rng(8);
    Parts p;
    for (int i = 0; i < 9; ++i) {
        const float x = centreX - 800.0f + 200.0f * static_cast<float>(i) + rng.range(-50.0f, 50.0f);
        const float h = rng.range(30.0f, 80.0f), w = rng.range(60.0f, 140.0f);
        // The base sits 5 below ground whatever the height, and the top radius is three quarters
        // of the bottom one, so the sides slope slightly.
        p.add(Mesh::cone(w * 0.6f, w * 0.45f, h, 6, Axis::Y, colour),
              {x, h / 2 - 5.0f, z + rng.range(0.0f, 50.0f)});
    }
    return p.build();
}

std::shared_ptr<engine::Mesh> skyline(const glm::vec4& colour, float centreX, float z) {
    engine::Random rng(12);
    Parts p;
    // The step is drawn after each block, so how many fit depends on the draws: 48 at the widest
    // spacing, 106 at the tightest. A block wider than the step can overlap its neighbour.
    for (float x = centreX - 950.0f; x < centreX + 950.0f; x += rng.range(18.0f, 40.0f)) {
        const float h = rng.range(30.0f, 140.0f), w = rng.range(16.0f, 34.0f);
        p.box({w, h, 20.0f}, {x, h / 2 - 5.0f, z + rng.range(0.0f, 30.0f)},
              mix(colour, vec4(1.0f), rng.range(0.0f, 0.06f)));
    }
    return p.build();
}

std::shared_ptr<engine::Mesh> skylineLights(float centreX, float z) {
    engine::Random rng(13);
    Parts p;
    // Skyline blocks are 20 deep and start no nearer than z - 10, so lights at z - 12 stand in
    // front of them when both functions get the same centreX and z.
    for (int i = 0; i < 260; ++i)
        p.box({2.2f, 2.2f, 0.5f}, {centreX + rng.range(-930.0f, 930.0f), rng.range(4.0f, 110.0f), z - 12.0f},
              mix(rgb(0xffd98a), rgb(0xfff3d6), rng.value()));
    return p.build();
}

std::shared_ptr<engine::Material> skyMaterial() {
    static const std::shared_ptr<engine::Material> m = [] {
        auto s = engine::Material::createUnlit(vec4(1.0f));
        // With fog on, distance would wash the fade to the zenith out into the fog colour.
        s->fog = false;
        // Lets the sky walls show from inside whichever way their triangles wind.
        s->doubleSided = true;
        return s;
    }();
    return m;
}

}  // namespace game::scenery
