#pragma once
// Keeps a HUD element at a fixed distance from a screen edge or corner of an orthographic camera,
// whatever the window's aspect: anchor (-1, 1) is the top-left corner, (0, 0) the centre, (1, -1) the
// bottom-right; offset is in world units from that point. The element's parent must share the
// camera's x/y frame (the HUD root that holds the camera at its origin). A screen taller than wide
// can have a layout of its own (anchor, offset and scale), since a phone held upright has no room at
// the sides.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

// How far down a banner along the top edge, centred or at the right, can reach over the pixel columns
// [fromX, toX] of a screen of that size.
float bannerBandInset(glm::vec2 screen, float fromX, float toX, bool topCentre, bool topRight);

class ScreenAnchor : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    glm::vec2 anchor{0.0f};
    glm::vec2 offset{0.0f};
    bool hasTallLayout = false;
    glm::vec2 tallAnchor{0.0f};
    glm::vec2 tallOffset{0.0f};
    float tallScale = 1.0f;
    // On the top edge: stay below the band that a banner in these places can take over this group's
    // columns, whether or not one is shown, so that a banner appearing covers nothing and moves nothing.
    bool keepTopCentreBandFree = false;
    bool keepTopRightBandFree = false;
    float bandHalfWidth = 0.0f;  // the group's half width in world units for the bands; 0: a usual group's

    void place();  // at once, whatever changed
    void awake() override;

    void onEnable() override { place(); }
    // Again only when the screen's layout, the camera's view or this layout's own values changed.
    void lateUpdate() override;

private:
    // What a placement was made for, as plain bytes: compared as a whole, field by field would be a
    // dozen branches for every anchor every frame. Bitwise, so a -0 that was 0 places it again (the same
    // place) and a NaN does not ask for a new place every frame.
    struct Key {
        std::uint64_t screen = 0;
        float orthographicSize = 0.0f;
        glm::vec4 viewport{0.0f};
        glm::vec2 anchor{0.0f}, offset{0.0f}, tallAnchor{0.0f}, tallOffset{0.0f};
        float tallScale = 1.0f;
        float bandHalfWidth = 0.0f;
        std::uint8_t hasTallLayout = 0, keepTopCentreBandFree = 0, keepTopRightBandFree = 0, unused = 0;
    };
    static_assert(sizeof(Key) == 72, "Key has no padding: its bytes are its values");
    Key key(const engine::Camera& cam, std::uint64_t screen) const;
    bool stillPlaced() const;  // the key placed for is the key now
    Key placedFor_;
    bool placed_ = false;
};

}  // namespace game
