#include "game/screens/garage_showroom.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "game/builder/layers.h"
#include "game/content/road_pieces.h"
#include "game/garage/showroom_framing.h"
#include "game/hud/rigid_speed.h"
#include "game/ui/style.h"

namespace game {
namespace {

using engine::TextAnchor;

// Far below the menu's screens, outside every menu camera's box.
constexpr glm::vec3 kShowroomOffset{0.0f, -5000.0f, 0.0f};
// The hilltop the bike starts from: 100 units back and 40 up, so it comes down at about 11 units per
// second of its 30 and the gauge has something to read.
constexpr glm::vec3 kEntry{0.0f, 40.0f, -100.0f};
constexpr glm::vec3 kPark{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kLast{0.0f, 0.0f, 6.0f};

constexpr glm::vec4 kRoad = engine::rgb(0x454E66);
constexpr glm::vec4 kVerge = engine::rgb(0x22344F);  // a dark hillside under the menu sky
constexpr glm::vec4 kPad = engine::rgb(0x2B3A55);
constexpr glm::vec4 kPadRim = engine::rgb(0xFCA311);
constexpr glm::vec4 kDial = engine::rgb(0x14213D, 0.9f);
// The share of the screen's height, from the bottom, that the garage's bottom row of buttons takes.
constexpr float kBottomRowShare = 0.14f;

void setLayerDeep(engine::Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (engine::Transform* c : t.children()) setLayerDeep(*c, layer);
}

}  // namespace

GarageShowroom buildGarageShowroom(const ui::Screen& screen, engine::GameObject& garageRoot, int model,
                                   float depth) {
    engine::World& world = garageRoot.world();
    GarageShowroom out;
    ui::Node root = ui::Node(garageRoot).child("GarageShowroom").at(kShowroomOffset);
    out.root = &root.object();
    const auto material = content::vertexColourMaterial();

    // The hill road down to the garage, and the pad the bike stops on.
    const glm::vec3 hill = kPark - kEntry;
    const float pitch = glm::degrees(std::atan2(-hill.y, hill.z));
    root.child("HillRoad")
        .at((kEntry + kPark) * 0.5f + glm::vec3(0.0f, -0.05f, 0.0f))
        .euler({-pitch, 0.0f, 0.0f})
        .mesh(engine::Mesh::box({4.0f, 0.1f, glm::length(hill) + 1.0f}, kRoad), material);
    root.child("Verge")
        .at((kEntry + kPark) * 0.5f + glm::vec3(0.0f, -0.15f, 0.0f))
        .euler({-pitch, 0.0f, 0.0f})
        .mesh(engine::Mesh::box({400.0f, 0.1f, glm::length(hill) + 1.0f}, kVerge), material);
    root.child("Pad").at({0.0f, -0.06f, 5.0f}).mesh(engine::Mesh::box({4.0f, 0.1f, 10.0f}, kPad), material);
    root.child("PadRim")
        .at({0.0f, -0.09f, 5.0f})
        .mesh(engine::Mesh::box({4.3f, 0.1f, 10.3f}, kPadRim), material);

    out.bike = buildShowroomBike(world, model, {kEntry, kPark, kLast});
    out.bike.root->transform().setParent(&root.transform(), false);
    // The gauge's body: moved by the bike's transform, its velocity is the bike's.
    auto& body = out.bike.bike->addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    out.bike.bike->addComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.5f, 2.0f)).setIsTrigger(true);

    // The camera beside the pad, looking back up the road at an angle: on a wide screen the bike parks
    // in the lower right, beside the stats; upright, under the turntable.
    ui::Node cam = root.child("Showroom Camera");
    auto& camera = cam.add<engine::Camera>();
    camera.fieldOfView = 45.0f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 400.0f;
    camera.depth = depth;
    camera.clearFlags = engine::CameraClearFlags::DepthOnly;
    camera.cullingMask = layers::bit(layers::Showroom);
    // It draws above the garage's bottom row of buttons, so the hill road never runs under BUY or START.
    camera.rect = {0.0f, kBottomRowShare, 1.0f, 1.0f - kBottomRowShare};
    out.camera = &camera;
    auto& framing = root.add<ShowroomFraming>();
    framing.camera = camera;
    framing.wide = {{10.0f, 4.5f, 17.0f}, {4.0f, 1.5f, -8.0f}};
    // Upright, the only free space is a strip at the right between the stats and the model name: the
    // camera stands back so that the parked bike is small and sits there.
    framing.tall = {{22.0f, 7.0f, 32.0f}, {2.0f, 1.5f, 0.0f}};
    setLayerDeep(root.transform(), layers::Showroom);

    // The descent gauge on the garage screen.
    engine::Camera& ui = *screen.camera;
    ui::Node corner = ui::anchored(ui::Node(garageRoot), "DescentGauge", ui, {-1.0f, -1.0f}, {1.0f, 2.3f});
    corner.layer(layers::Ui);
    // Upright, the stats fill the lower left: the gauge moves up beside the turntable.
    ui::tallLayout(corner, {-1.0f, 1.0f}, {0.75f, -2.4f}, 0.8f);
    ui::icon(corner, "Dial", {0.0f, 0.0f, 0.2f},
             engine::Mesh::cylinder(0.62f, 0.02f, 32, engine::Axis::Z, kDial));
    for (int deg = -20; deg <= 20; deg += 10) {
        ui::Node tick = corner.child("Tick").euler({0.0f, 0.0f, static_cast<float>(deg)});
        ui::icon(tick, "Mark", {0.0f, 0.5f, 0.1f},
                 engine::Mesh::box({0.04f, deg == 0 ? 0.16f : 0.1f, 0.02f}, style::soft));
    }
    ui::Node needle = corner.child("Needle");
    ui::icon(needle, "Blade", {0.0f, 0.24f, 0.0f}, engine::Mesh::box({0.05f, 0.5f, 0.02f}, style::gold));
    ui::icon(corner, "Hub", {0.0f, 0.0f, -0.05f},
             engine::Mesh::cylinder(0.07f, 0.02f, 16, engine::Axis::Z, style::white));
    // What it reads: the showroom bike's speed as it rides down the hill.
    ui::text(corner, "Caption", "HILL SPEED", {0.0f, -0.3f, 0.0f},
             {0.17f, style::soft, TextAnchor::MiddleCenter, 3});
    out.needle = &needle.object();
    auto& gauge = out.bike.bike->addComponent<rigidSpeed>();
    gauge.needle = needle.transform();
    out.gauge = &gauge;
    return out;
}

}  // namespace game
