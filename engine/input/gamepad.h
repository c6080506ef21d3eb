#pragma once
// The player's game controllers as one pad: any number may be plugged in or out while the game runs, and
// a button is held while any pad holds it (the stick that is pushed furthest gives an axis). Backends
// (the SDL backend, test scripts) feed each device's events; Input's beginFrame settles them, so that
// down/up edges and values hold for the whole frame, like the keys.
//
// Besides the physical buttons the pad has virtual ones with their own edges: each trigger past half
// way, and the left stick pushed past half way in each direction (released again below a third, so a
// stick resting on the line does not flicker).
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace engine {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    Guide,
    LeftShoulder,
    RightShoulder,
    LeftStickPress,
    RightStickPress,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    // Virtual: from the axes.
    LeftTrigger,
    RightTrigger,
    StickLeft,
    StickRight,
    StickUp,
    StickDown,
    Count
};

// Sticks read -1..1 with x to the right and y up; triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
public:
    static constexpr int kButtons = static_cast<int>(PadButton::Count);
    static constexpr int kAxes = static_cast<int>(PadAxis::Count);
    static constexpr float kPressAt = 0.5f;     // a trigger or stick direction counts as pressed from here
    static constexpr float kReleaseAt = 0.33f;  // and as released below this

    // ---- reads (valid for the whole frame)
    bool connected() const { return !devices_.empty(); }
    int deviceCount() const { return static_cast<int>(devices_.size()); }
    bool held(PadButton b) const { return held_[index(b)] && !hidden_[index(b)]; }
    bool down(PadButton b) const { return down_[index(b)] && !hidden_[index(b)]; }
    bool up(PadButton b) const { return up_[index(b)] && !hidden_[index(b)]; }
    float axis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }
    // Any button (physical or virtual) went down this frame.
    bool anyDown() const;
    // Some button is held, hidden ones too: when none is, no single one needs asking.
    bool anyHeld() const { return anyHeld_; }
    // The first button (in PadButton order) that went down this frame, if any.
    std::optional<PadButton> firstDown() const;
    // A press that someone took for itself (a rebinding): nobody sees the button held, down or up
    // until it has been let go.
    void hideUntilReleased(PadButton b) { hidden_[index(b)] = true; }

    // ---- feeding, by device id (the backend's own numbering); takes effect at the next settle()
    void feedConnected(int device, bool connected);
    void feedButton(int device, PadButton b, bool down);
    void feedAxis(int device, PadAxis a, float value);
    // Nothing stays held (the window lost focus); the pads stay connected.
    void releaseAll();

    // What the next frame will see, for backends that read the pad before the frame settles.
    bool pendingHeld(PadButton b) const;
    float pendingAxis(PadAxis a) const;

    // ---- rumble: the game asks, the backend carries it out on every pad that can rumble
    struct Rumble {
        float strength;  // 0..1
        double seconds;
    };
    void rumble(float strength, double seconds);
    std::optional<Rumble> takeRumble();
    // The last request, kept after the backend took it (for tests and for a headless run, which has no pad).
    const std::optional<Rumble>& lastRumble() const { return lastRumble_; }

    void settle();

    // Each pad as last settled, by device id (a run's record starts from them).
    struct Device {
        std::array<bool, kButtons> buttons{};  // physical buttons only
        std::array<float, kAxes> axes{};
    };
    const std::map<int, Device>& devices() const { return devices_; }

private:
    static size_t index(PadButton b) { return static_cast<size_t>(b); }
    struct Event {
        enum Kind { Connect, Disconnect, Button, Axis } kind;
        int device;
        int which;
        float value;
    };
    // The merged state of a set of devices: buttons held on any, the axis pushed furthest.
    static void merge(const std::map<int, Device>& devices, std::array<bool, kButtons>& buttons,
                      std::array<float, kAxes>& axes, const std::array<bool, kButtons>& wasHeld);
    void apply(std::map<int, Device>& devices, const Event& e) const;

    std::map<int, Device> devices_;
    std::vector<Event> pending_;
    std::array<bool, kButtons> held_{}, down_{}, up_{}, hidden_{};
    bool anyWentDown_ = false;  // some down_ is set: most frames none is, and anyDown() looks no further
    bool anyHeld_ = false;      // some held_ is set
    std::array<float, kAxes> axes_{};
    std::optional<Rumble> rumble_, lastRumble_;
};

}  // namespace engine
