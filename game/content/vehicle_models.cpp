/*
 * Assembles traffic vehicles from coloured boxes, wedges and cylinders and hands out one finished
 * copy of each. A model function fills a Builder: the ten light vehicles pass a CarShape to car()
 * and add extras by the CarFrame it returns, while the trucks share truckCab(), chassis() and
 * truckTail(). finish() then merges the collected parts into a body mesh and a lamp mesh and
 * attaches the wheel positions. The first call of model() builds the whole table, and later calls
 * just index it. Wheels are not merged into the body; two unit meshes, near and far, are kept for
 * them in function statics.
 */
#include "game/content/vehicle_models.h"

#include <cmath>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game::vehicles {

namespace {

using engine::Axis;
using engine::Mesh;
using engine::rgb;
using glm::vec3;
using glm::vec4;

// Colours used across models. Paint that belongs to a single vehicle is written in that vehicle's
// own function.
const vec4 kGlass = rgb(0x2a3b4d);
const vec4 kTrim = rgb(0x2b2b2e);
const vec4 kBumper = rgb(0x3b3c40);
const vec4 kChrome = rgb(0xc8ccd2);
const vec4 kTyre = rgb(0x1e1e20);
const vec4 kHead = rgb(0xfff4c8);
const vec4 kTail = rgb(0xe8262b);
const vec4 kAmber = rgb(0xffb020);
const vec4 kWhite = rgb(0xf2f2f0);

// Collects placed parts and merges them into one mesh.
class Kit {
public:
    // pos is the middle of the part, not its base: a box resting at height h is placed at h plus
    // half its own height. Returning the kit lets calls be chained.
    Kit& box(vec3 size, vec3 pos, vec4 colour) {
        parts_.push_back({Mesh::box(size, colour), engine::partTransform(pos)});
        return *this;
    }
    // A ramp rising toward +z; yaw 180 makes it rise toward -z (a windshield in front of a cabin).
    Kit& wedge(vec3 size, vec3 pos, vec4 colour, float yaw = 0.0f) {
        parts_.push_back({Mesh::wedge(size, colour), engine::partTransform(pos, {0.0f, yaw, 0.0f})});
        return *this;
    }
    // The length runs along axis, so Axis::Z gives a tank or a log lying lengthwise.
    Kit& cylinder(float radius, float length, Axis axis, vec3 pos, vec4 colour, int segments = 10) {
        parts_.push_back(
            {Mesh::cylinder(radius, length, segments, axis, colour), engine::partTransform(pos)});
        return *this;
    }
    // Leaves the collected parts in place, which is what lets Builder::finish() be const.
    std::shared_ptr<Mesh> build() const { return Mesh::merge(parts_); }

private:
    std::vector<Mesh::Part> parts_;
};

// One vehicle under construction. The kit decides whether a part glows, not its colour: kHead or
// kTail put into body would be ordinary paint.
struct Builder {
    Kit body;
    Kit lamps;
    std::vector<Wheel> wheels;

    // The wheel centre sits at y = radius, so the tyre touches the road whatever its size.
    // halfTrack is measured to the middle of the tyre, not to its outer face.
    void axle(float z, float halfTrack, float radius, float width) {
        wheels.push_back({{-halfTrack, radius, z}, radius, width});
        wheels.push_back({{halfTrack, radius, z}, radius, width});
    }
    // inset runs from the vehicle's side to the lamp's centre: at width 1.8 and inset 0.3 the
    // lamps sit at x = ±0.6. Each is 0.05 deep and shifted 0.015 outward, so its face stands 0.04
    // clear of the body and its back is sunk 0.01 into it.
    void headAndTailLights(float width, float y, float frontZ, float rearZ, float inset = 0.3f) {
        for (float side : {-1.0f, 1.0f}) {
            lamps.box({0.36f, 0.14f, 0.05f}, {side * (width / 2 - inset), y, frontZ + 0.015f}, kHead);
            lamps.box({0.32f, 0.16f, 0.05f}, {side * (width / 2 - inset), y, rearZ - 0.015f}, kTail);
        }
    }
    VehicleModel finish(std::string name, bool heavy) const {
        return {std::move(name), heavy, body.build(), lamps.build(), wheels};
    }
};

// A car: a lower body, a narrower cabin on top with side windows, and sloped glass in front of and
// behind the cabin. Everything else is an extra added by the model.
struct CarShape {
    // The models fill this struct with designated initialisers, which C++ accepts only in
    // declaration order, so reordering fields breaks them. A field a model leaves out keeps the
    // default given here.
    float length = 4.4f;
    float width = 1.8f;
    // Height of the body's underside above the road; the heights in car() are stacked up from it.
    float clearance = 0.25f;
    float bodyHeight = 0.6f;
    // Without the sloped glass, which is added in front of and behind this length.
    float cabinLength = 1.8f;
    float cabinHeight = 0.55f;
    // Centre of the cabin; negative moves it toward the tail.
    float cabinZ = -0.2f;
    float windshield = 0.8f;  // length of the sloped front glass
    float rearWindow = 0.6f;  // length of the sloped rear glass; short ones get an upright pane
    float wheelbase = 2.7f;
    float wheelRadius = 0.34f;
    bool sideWindowsFrontOnly = false;  // panel vans: glass only beside the driver
    vec4 paint{1.0f};
    // The negative alpha marks "unset", since no real colour has one; car() tests only that
    // component.
    vec4 lower{-1.0f};  // two-tone lower body; paint when unset
};

// Handed back by car() so that roof signs, racks and beds follow the shape's numbers instead of
// repeating the sums.
struct CarFrame {
    float top;  // y of the lower body's top (the cabin's floor)
    float cabinWidth;
    float cabinTop;
};

CarFrame car(Builder& b, const CarShape& s) {
    const float L = s.length, W = s.width, c = s.clearance;
    const vec4 lower = s.lower.a < 0.0f ? s.paint : s.lower;
    const float top = c + s.bodyHeight;
    const float cw = W * 0.9f;
    const float cy = top + s.cabinHeight / 2;
    // Trim is made as boxes slightly wider or further out than the body, so one box shows on both
    // sides. The small excess matters: faces lying in the same plane would flicker against each
    // other.
    b.body.box({W, s.bodyHeight, L}, {0, c + s.bodyHeight / 2, 0}, lower)
        .box({W + 0.02f, 0.08f, L - 0.3f}, {0, c + 0.05f, 0}, kTrim)
        .box({W + 0.04f, 0.2f, 0.16f}, {0, c + 0.1f, L / 2 + 0.04f}, kBumper)
        .box({W + 0.04f, 0.2f, 0.16f}, {0, c + 0.1f, -L / 2 - 0.04f}, kBumper)
        .box({W * 0.45f, s.bodyHeight * 0.35f, 0.04f}, {0, c + s.bodyHeight * 0.5f, L / 2 + 0.01f}, kTrim)
        .box({cw, s.cabinHeight, s.cabinLength}, {0, cy, s.cabinZ}, s.paint);
    // The panes are one box through the cabin, 0.02 proud on each side. The front-only one is 0.9
    // long and centred 0.55 behind the cabin's front, so it covers 0.1 to 1.0 behind that edge.
    if (s.sideWindowsFrontOnly)
        b.body.box({cw + 0.04f, s.cabinHeight * 0.5f, 0.9f},
                   {0, top + s.cabinHeight * 0.62f, s.cabinZ + s.cabinLength / 2 - 0.55f}, kGlass);
    else
        b.body.box({cw + 0.04f, s.cabinHeight * 0.62f, s.cabinLength * 0.84f},
                   {0, top + s.cabinHeight * 0.55f, s.cabinZ}, kGlass);
    const float cabinFront = s.cabinZ + s.cabinLength / 2;
    const float cabinRear = s.cabinZ - s.cabinLength / 2;
    // The half turn puts the wedge's tall end against the cabin and its thin edge toward the
    // bonnet. At 0.05 or less a slope would be a sliver, so a flat pane is set on the cabin's
    // front instead.
    if (s.windshield > 0.05f)
        b.body.wedge({cw, s.cabinHeight, s.windshield}, {0, cy, cabinFront + s.windshield / 2}, kGlass,
                     180.0f);
    else
        b.body.box({cw * 0.85f, s.cabinHeight * 0.65f, 0.04f},
                   {0, top + s.cabinHeight * 0.55f, cabinFront + 0.01f}, kGlass);
    // No turn is needed here: the wedge already rises toward +z, which is toward the cabin's back.
    // A rearWindow of 0 takes the upright pane, which stands 0.03 out from the cabin.
    if (s.rearWindow > 0.05f)
        b.body.wedge({cw, s.cabinHeight, s.rearWindow}, {0, cy, cabinRear - s.rearWindow / 2}, kGlass);
    else
        b.body.box({cw * 0.8f, s.cabinHeight * 0.6f, 0.04f},
                   {0, top + s.cabinHeight * 0.55f, cabinRear - 0.01f}, kGlass);
    b.headAndTailLights(W, c + s.bodyHeight * 0.7f, L / 2, -L / 2);
    // At width 1.8 the tyre's middle is at 0.82 and its outer face at 0.95, 0.05 outside the body,
    // so the wheels show without cut-out arches.
    b.axle(s.wheelbase / 2, W / 2 - 0.08f, s.wheelRadius, 0.26f);
    b.axle(-s.wheelbase / 2, W / 2 - 0.08f, s.wheelRadius, 0.26f);
    return {top, cw, top + s.cabinHeight};
}

// Has no extras, so the frame from car() is dropped. Clearance and wheel radius are the defaults.
VehicleModel hatchback() {
    Builder b;
    car(b, {.length = 3.8f,
            .width = 1.7f,
            .bodyHeight = 0.6f,
            .cabinLength = 1.6f,
            .cabinHeight = 0.58f,
            .cabinZ = -0.45f,
            .windshield = 0.75f,
            .rearWindow = 0.3f,
            .wheelbase = 2.4f,
            .paint = rgb(0xd9433b)});
    return b.finish("Hatchback", false);
}

// The glass leaves 0.85 of bonnet and 0.55 of boot, which gives the three-box outline.
VehicleModel sedan() {
    Builder b;
    car(b, {.length = 4.6f,
            .width = 1.8f,
            .bodyHeight = 0.58f,
            .cabinLength = 1.7f,
            .cabinZ = -0.2f,
            .windshield = 0.8f,
            .rearWindow = 0.7f,
            .wheelbase = 2.8f,
            .paint = rgb(0x2f6fd6)});
    return b.finish("Sedan", false);
}

// Repeats the sedan's proportions as its own numbers, so a change to sedan() does not reach it.
// The nine checkers are 0.22 long at steps of 0.45 from z = -1.8 to 1.8, leaving paint between
// them; even ones are white, odd ones dark.
VehicleModel taxi() {
    Builder b;
    const CarShape s{.length = 4.6f,
                     .width = 1.8f,
                     .bodyHeight = 0.58f,
                     .cabinLength = 1.7f,
                     .cabinZ = -0.2f,
                     .windshield = 0.8f,
                     .rearWindow = 0.7f,
                     .wheelbase = 2.8f,
                     .paint = rgb(0xf4c20d)};
    const CarFrame f = car(b, s);
    // Checker band along both sides and the lit roof sign.
    for (int i = 0; i < 9; ++i)
        b.body.box({s.width + 0.02f, 0.12f, 0.22f},
                   {0, s.clearance + s.bodyHeight * 0.78f, -1.8f + 0.45f * i}, i % 2 ? kTrim : kWhite);
    // Half the sign's height above cabinTop rests it on the roof, from 1.38 to 1.60. It goes into
    // lamps so that it is lit.
    b.lamps.box({0.7f, 0.22f, 0.32f}, {0, f.cabinTop + 0.11f, s.cabinZ}, rgb(0xffe680));
    return b.finish("Taxi", false);
}

VehicleModel coupe() {
    Builder b;
    const CarShape s{.length = 4.3f,
                     .width = 1.85f,
                     .clearance = 0.2f,
                     .bodyHeight = 0.48f,
                     .cabinLength = 1.3f,
                     .cabinHeight = 0.45f,
                     .cabinZ = -0.35f,
                     .windshield = 0.9f,
                     .rearWindow = 0.9f,
                     .wheelbase = 2.6f,
                     .paint = rgb(0x9bd13b)};
    const CarFrame f = car(b, s);
    // The stripes lie on the body's top and run from z = 0.8 to 2.1. The windshield ends at 1.2,
    // so their rear part passes under the glass and leaves no gap.
    for (float x : {-0.22f, 0.22f})  // racing stripes over the bonnet
        b.body.box({0.22f, 0.02f, 1.3f}, {x, f.top + 0.01f, s.length / 2 - 0.7f}, kWhite);
    // The wing and the two posts below it use the same z, 0.22 ahead of the tail; move them
    // together.
    b.body.box({f.cabinWidth, 0.05f, 0.32f}, {0, f.top + 0.26f, -s.length / 2 + 0.22f}, kTrim);
    for (float x : {-0.55f, 0.55f})
        b.body.box({0.06f, 0.22f, 0.08f}, {x, f.top + 0.12f, -s.length / 2 + 0.22f}, kTrim);
    return b.finish("SportsCoupe", false);
}

VehicleModel suv() {
    Builder b;
    const CarShape s{.length = 4.7f,
                     .width = 1.95f,
                     .clearance = 0.38f,
                     .bodyHeight = 0.85f,
                     .cabinLength = 2.6f,
                     .cabinHeight = 0.7f,
                     .cabinZ = -0.4f,
                     .windshield = 0.45f,
                     .rearWindow = 0.0f,
                     .wheelbase = 2.9f,
                     .wheelRadius = 0.42f,
                     .paint = rgb(0x2e6b4f)};
    const CarFrame f = car(b, s);
    // The bars lie 0.8 either side of the cabin's centre at -0.4. They are plain numbers, so a new
    // cabinZ needs new ones.
    for (float z : {-1.2f, 0.4f})
        b.body.box({f.cabinWidth + 0.1f, 0.06f, 0.08f}, {0, f.cabinTop + 0.05f, z}, kTrim);
    // The spare wheel: its axis along z lays it flat against the tail, and half its 0.24 thickness
    // as offset makes it just touch the body.
    b.body.cylinder(0.36f, 0.24f, Axis::Z, {0, s.clearance + s.bodyHeight * 0.6f, -s.length / 2 - 0.12f},
                    kTyre, 12);
    return b.finish("SUV", false);
}

VehicleModel wagon() {
    Builder b;
    const CarShape s{.length = 4.8f,
                     .width = 1.8f,
                     .bodyHeight = 0.58f,
                     .cabinLength = 2.7f,
                     .cabinZ = -0.55f,
                     .windshield = 0.75f,
                     .rearWindow = 0.2f,
                     .wheelbase = 2.9f,
                     .paint = rgb(0xb8c0c8)};
    const CarFrame f = car(b, s);
    // Rails of 2.4 are centred on the 2.7 long cabin, so they stop 0.15 short of each end.
    for (float x : {-0.7f, 0.7f}) b.body.box({0.06f, 0.06f, 2.4f}, {x, f.cabinTop + 0.04f, s.cabinZ}, kTrim);
    return b.finish("StationWagon", false);
}

VehicleModel minivan() {
    Builder b;
    const CarShape s{.length = 4.9f,
                     .width = 1.9f,
                     .bodyHeight = 0.75f,
                     .cabinLength = 3.0f,
                     .cabinHeight = 0.85f,
                     .cabinZ = -0.5f,
                     .windshield = 1.1f,
                     .rearWindow = 0.15f,
                     .wheelbase = 3.0f,
                     .paint = rgb(0x8c2f4a)};
    car(b, s);
    // A single thin slab through the whole van; at the body's sides just its edges show, 0.01
    // proud.
    b.body.box({s.width + 0.02f, s.bodyHeight + 0.5f, 0.03f}, {0, s.clearance + 0.7f, -0.3f},
               kTrim);  // door line
    return b.finish("Minivan", false);
}

VehicleModel deliveryVan() {
    Builder b;
    const CarShape s{.length = 5.4f,
                     .width = 2.0f,
                     .clearance = 0.3f,
                     .bodyHeight = 0.9f,
                     .cabinLength = 4.2f,
                     .cabinHeight = 1.2f,
                     .cabinZ = -0.55f,
                     .windshield = 0.5f,
                     .rearWindow = 0.0f,
                     .wheelbase = 3.3f,
                     .wheelRadius = 0.38f,
                     .sideWindowsFrontOnly = true,
                     .paint = kWhite};
    const CarFrame f = car(b, s);
    // The logo is 0.015 proud of the cabin, less than the 0.02 of the side glass, so it relies on
    // sideWindowsFrontOnly: full-length windows would cover it.
    b.body.box({s.width + 0.02f, 0.2f, 4.6f}, {0, f.top + 0.15f, -0.45f}, rgb(0x1f5fbf))
        .box({f.cabinWidth + 0.03f, 0.5f, 1.2f}, {0, f.top + 0.7f, -1.4f}, rgb(0xf5a623));  // the firm's logo
    return b.finish("DeliveryVan", false);
}

VehicleModel pickup() {
    Builder b;
    const CarShape s{.length = 5.2f,
                     .width = 1.95f,
                     .clearance = 0.35f,
                     .bodyHeight = 0.75f,
                     .cabinLength = 1.6f,
                     .cabinHeight = 0.65f,
                     .cabinZ = 0.35f,
                     .windshield = 0.55f,
                     .rearWindow = 0.0f,
                     .wheelbase = 3.2f,
                     .wheelRadius = 0.4f,
                     .paint = rgb(0xc46a2b)};
    const CarFrame f = car(b, s);
    // The 0.05 gap leaves room for the upright rear pane, which stands 0.03 behind the cabin. With
    // these numbers the bed starts at z = -0.5, is 2.1 long and is centred at -1.55.
    const float bedFront = s.cabinZ - s.cabinLength / 2 - 0.05f;
    const float bedLength = bedFront + s.length / 2;
    const float bedZ = (bedFront - s.length / 2) / 2;
    for (float side : {-1.0f, 1.0f})
        b.body.box({0.1f, 0.42f, bedLength}, {side * (s.width / 2 - 0.05f), f.top + 0.21f, bedZ}, s.paint);
    // The tailgate closes the bed, and the floor is narrower by the two 0.1 walls. The bed stands
    // on top of the solid body rather than being cut into it, so the dark sheet is what reads as
    // its floor.
    b.body.box({s.width, 0.42f, 0.1f}, {0, f.top + 0.21f, -s.length / 2 + 0.05f}, s.paint)
        .box({s.width - 0.2f, 0.02f, bedLength}, {0, f.top + 0.01f, bedZ}, rgb(0x3d3329));
    return b.finish("PickupTruck", false);
}

// The one shape that sets lower, so the body and the cabin get different colours.
VehicleModel camper() {
    Builder b;
    const CarShape s{.length = 5.8f,
                     .width = 2.1f,
                     .clearance = 0.3f,
                     .bodyHeight = 0.9f,
                     .cabinLength = 4.3f,
                     .cabinHeight = 1.3f,
                     .cabinZ = -0.6f,
                     .windshield = 0.6f,
                     .rearWindow = 0.0f,
                     .wheelbase = 3.5f,
                     .wheelRadius = 0.38f,
                     .paint = rgb(0xf0e2c0),
                     .lower = rgb(0x2aa198)};
    const CarFrame f = car(b, s);
    b.body.box({f.cabinWidth * 0.8f, 0.25f, 2.4f}, {0, f.cabinTop + 0.12f, -1.0f}, kWhite);
    return b.finish("CamperVan", false);
}

// A truck cab standing at the front of a heavy vehicle, its windshield at frontZ.
void truckCab(Builder& b, float frontZ, float length, float width, float bottom, float height, vec4 paint) {
    // frontZ is the cab's front face, so the centre lies half a length behind it.
    const float z = frontZ - length / 2;
    b.body.box({width, height, length}, {0, bottom + height / 2, z}, paint)
        .box({width - 0.2f, height * 0.4f, 0.05f}, {0, bottom + height * 0.72f, frontZ + 0.01f}, kGlass)
        .box({width + 0.04f, height * 0.32f, length * 0.45f},
             {0, bottom + height * 0.72f, frontZ - length * 0.3f}, kGlass)
        .box({width * 0.6f, height * 0.3f, 0.05f}, {0, bottom + height * 0.25f, frontZ + 0.01f}, kChrome)
        .box({width + 0.06f, 0.25f, 0.2f}, {0, bottom + 0.05f, frontZ + 0.08f}, kBumper);
    // Front lamps only: the cab's back is not the vehicle's back, so tail lights come from
    // truckTail(). The amber markers go on the roof, resting on its top.
    for (float side : {-1.0f, 1.0f}) {
        b.lamps.box({0.36f, 0.18f, 0.05f}, {side * (width / 2 - 0.3f), bottom + 0.35f, frontZ + 0.02f},
                    kHead);
        b.lamps.box({0.14f, 0.1f, 0.1f}, {side * 0.5f, bottom + height + 0.05f, frontZ - 0.2f}, kAmber);
    }
}

// The frame is 1.6 wide, so its sides at ±0.8 stay inside the truck tyres, whose inner faces are
// at 0.85 or further out.
void chassis(Builder& b, float length, float centreZ, float clearance) {
    b.body.box({1.6f, 0.35f, length}, {0, clearance + 0.18f, centreZ}, kTrim);
}

// rearZ is where the load or frame ends, which callers place a little ahead of -L/2. y moves the
// lamps alone; the bumper's height is fixed.
void truckTail(Builder& b, float width, float y, float rearZ) {
    for (float side : {-1.0f, 1.0f})
        b.lamps.box({0.3f, 0.2f, 0.05f}, {side * (width / 2 - 0.25f), y, rearZ - 0.02f}, kTail);
    b.body.box({width, 0.22f, 0.18f}, {0, 0.55f, rearZ + 0.05f}, kBumper);
}

// Overlays stand out by different amounts to settle which one shows: the side glass is 0.02 proud,
// and the doors 0.03, so they cover it. The doors are on the +x side only.
VehicleModel cityBus() {
    Builder b;
    const float L = 11.0f, W = 2.5f, c = 0.35f;
    b.body.box({W, 2.7f, L}, {0, c + 1.35f, 0}, rgb(0xf2a51a))
        .box({W + 0.02f, 0.25f, L + 0.02f}, {0, c + 2.58f, 0}, kWhite)
        .box({W + 0.04f, 0.95f, L - 1.6f}, {0, c + 1.85f, -0.4f}, kGlass)
        .box({W - 0.2f, 1.5f, 0.05f}, {0, c + 1.7f, L / 2 + 0.01f}, kGlass)
        .box({W - 0.5f, 0.8f, 0.05f}, {0, c + 2.0f, -L / 2 - 0.01f}, kGlass)
        .box({0.04f, 1.9f, 1.1f}, {W / 2 + 0.01f, c + 1.0f, L / 2 - 1.3f}, rgb(0x1b2633))
        .box({0.04f, 1.9f, 1.1f}, {W / 2 + 0.01f, c + 1.0f, -0.8f}, rgb(0x1b2633))
        .box({W + 0.04f, 0.3f, 0.2f}, {0, c + 0.15f, L / 2 + 0.06f}, kBumper)
        .box({W + 0.04f, 0.3f, 0.2f}, {0, c + 0.15f, -L / 2 - 0.06f}, kBumper)
        .box({1.4f, 0.3f, 2.2f}, {0, c + 2.85f, -1.5f}, rgb(0xd8dde3));
    b.lamps.box({W - 0.5f, 0.3f, 0.05f}, {0, c + 2.45f, L / 2 + 0.02f}, kAmber);
    b.headAndTailLights(W, c + 0.55f, L / 2, -L / 2, 0.35f);
    b.axle(L / 2 - 2.2f, W / 2 - 0.15f, 0.52f, 0.35f);
    // The rear axle is at -2.9 and the front one at 3.3, so the tail overhangs further than the
    // nose.
    b.axle(-(L / 2 - 2.6f), W / 2 - 0.15f, 0.52f, 0.35f);
    return b.finish("CityBus", true);
}

VehicleModel boxTruck() {
    Builder b;
    const float L = 8.4f, c = 0.35f;
    chassis(b, L - 0.4f, -0.1f, c);
    truckCab(b, L / 2, 2.1f, 2.3f, c + 0.2f, 2.0f, rgb(0xc0392b));
    // The offset is 2.2 for the 2.1 cab and a 0.1 gap, then half of the 6.0 box: centre -1.0, from
    // 2.0 back to -4.0. truckTail() gets that same -4.0, so these numbers must change together.
    b.body.box({2.5f, 2.8f, 6.0f}, {0, c + 0.4f + 1.4f, L / 2 - 2.2f - 3.0f}, rgb(0xf4f4f4))
        .box({2.52f, 0.3f, 5.8f}, {0, c + 1.0f, L / 2 - 2.2f - 3.0f}, rgb(0xc0392b))
        .box({0.04f, 2.6f, 0.04f}, {0, c + 1.8f, -L / 2 + 0.19f}, kTrim);  // the rear doors' seam
    truckTail(b, 2.5f, c + 0.6f, -L / 2 + 0.2f);
    b.axle(L / 2 - 1.2f, 1.05f, 0.5f, 0.35f);
    // The rear axles are 1.0 apart, exactly two radii of 0.5; any closer and the tyres would run
    // into each other.
    b.axle(-2.3f, 1.05f, 0.5f, 0.4f);
    b.axle(-3.3f, 1.05f, 0.5f, 0.4f);
    return b.finish("BoxTruck", true);
}

VehicleModel tanker() {
    Builder b;
    const float L = 9.6f, c = 0.35f;
    chassis(b, L - 0.4f, -0.2f, c);
    truckCab(b, L / 2, 2.2f, 2.3f, c + 0.2f, 2.0f, rgb(0x2c5aa0));
    // Cab and gap take 2.4 and half the tank 3.3, so the tank runs from 2.4 back to -4.2. Its
    // centre at 1.85 leaves its underside at 0.8, just above the frame's top.
    const float tankZ = L / 2 - 2.4f - 3.3f, tankY = c + 0.45f + 1.05f;
    b.body.cylinder(1.05f, 6.6f, Axis::Z, {0, tankY, tankZ}, rgb(0xc9ced6), 14);
    // The bands are 0.04 larger in radius than the tank and have the same 14 sides, so their flats
    // line up with it.
    for (float dz : {-2.8f, -0.9f, 1.0f, 2.9f})
        b.body.cylinder(1.09f, 0.14f, Axis::Z, {0, tankY, tankZ + dz}, rgb(0x6b7078), 14);
    b.body.box({0.5f, 0.06f, 6.0f}, {0, tankY + 1.08f, tankZ}, rgb(0x8a9099))
        .box({0.5f, 0.35f, 0.04f}, {0, tankY, tankZ - 3.32f}, rgb(0xf28c28));  // hazard plate
    truckTail(b, 2.3f, c + 0.6f, -L / 2 + 0.4f);
    b.axle(L / 2 - 1.2f, 1.05f, 0.5f, 0.35f);
    b.axle(-2.6f, 1.05f, 0.5f, 0.4f);
    b.axle(-3.6f, 1.05f, 0.5f, 0.4f);
    return b.finish("TankerTruck", true);
}

VehicleModel loggingTruck() {
    Builder b;
    const float L = 10.0f, c = 0.35f;
    chassis(b, L - 0.4f, -0.2f, c);
    truckCab(b, L / 2, 2.2f, 2.3f, c + 0.2f, 2.0f, rgb(0x3f7f3a));
    const float bedZ = -1.2f, bedTop = c + 0.6f;
    b.body.box({2.4f, 0.2f, 7.2f}, {0, bedTop - 0.1f, bedZ}, rgb(0x4a3b2c));
    const vec4 bark = rgb(0x8b5a2b), cut = rgb(0xd9b382);
    const float r = 0.55f;
    // Two logs lie side by side 1.2 apart and the third sits in the dip. Raising it by r times the
    // root of 3, about 0.95, puts it about 1.13 from each lower centre, just over the 1.1 at which
    // they would cut into each other.
    const vec3 logs[] = {
        {-0.6f, bedTop + r, bedZ}, {0.6f, bedTop + r, bedZ}, {0.0f, bedTop + r + r * std::sqrt(3.0f), bedZ}};
    for (const vec3& p : logs) {
        b.body.cylinder(r, 7.0f, Axis::Z, p, bark, 9);
        // The pale end discs reach 0.03 past the log, and their smaller radius leaves a ring of
        // bark around the cut.
        b.body.cylinder(r * 0.85f, 0.04f, Axis::Z, p + vec3(0, 0, 3.51f), cut, 9);
        b.body.cylinder(r * 0.85f, 0.04f, Axis::Z, p - vec3(0, 0, 3.51f), cut, 9);
    }
    for (float z : {-4.4f, -1.2f, 2.0f})
        for (float side : {-1.0f, 1.0f})
            b.body.box({0.12f, 2.0f, 0.12f}, {side * 1.15f, bedTop + 1.0f, z}, kTrim);
    truckTail(b, 2.4f, c + 0.6f, -L / 2 + 0.2f);
    b.axle(L / 2 - 1.2f, 1.05f, 0.5f, 0.35f);
    b.axle(-2.6f, 1.05f, 0.5f, 0.4f);
    b.axle(-3.6f, 1.05f, 0.5f, 0.4f);
    return b.finish("LoggingTruck", true);
}

// The order must match enum Model, because model() uses the enum's value as the index. Too many
// entries do not compile, but too few do, and leave the last models with null meshes.
std::array<VehicleModel, kModelCount> buildAll() {
    return {hatchback(),   sedan(),  taxi(),   coupe(),   suv(),      wagon(),  minivan(),
            deliveryVan(), pickup(), camper(), cityBus(), boxTruck(), tanker(), loggingTruck()};
}

}  // namespace

// The table is made on the first call, once even if threads race for it, and lives until the
// process ends, so callers may keep the reference.
const VehicleModel& model(Model m) {
    static const std::array<VehicleModel, kModelCount> all = buildAll();
    // at() throws for a number outside the table; a negative one from the int overload turns into
    // a huge index and is caught as well.
    return all.at(static_cast<size_t>(m));
}

namespace {

// The hub is 1.04 wide inside a tyre 1 wide, so it shows 0.02 beyond each side before the wheel is
// scaled.
std::shared_ptr<Mesh> makeWheel(int tyreSides, int hubSides) {
    return Mesh::merge({
        {Mesh::cylinder(1.0f, 1.0f, tyreSides, Axis::X, kTyre), glm::mat4(1.0f), vec4(1.0f)},
        {Mesh::cylinder(0.55f, 1.04f, hubSides, Axis::X, rgb(0xb9bec6)), glm::mat4(1.0f), vec4(1.0f)},
    });
}

}  // namespace

// The comma runs farWheelMesh() first and drops its result, then makes this mesh from makeWheel().
std::shared_ptr<engine::Mesh> wheelMesh() {
    // The far wheel is made with it, where the first car is made, not when one first drives far off.
    static const std::shared_ptr<Mesh> mesh = (farWheelMesh(), makeWheel(12, 8));
    return mesh;
}

// Must not call wheelMesh() in turn: each static would then wait on the other's unfinished
// initialisation.
std::shared_ptr<engine::Mesh> farWheelMesh() {
    static const std::shared_ptr<Mesh> mesh = makeWheel(6, 4);
    return mesh;
}

}  // namespace game::vehicles
