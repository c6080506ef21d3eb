/*
 * Queues what each controller reports and turns it into one pad state, a frame at a time. The feed
 * calls append events; settle() applies them in order to the per-device state, merges the devices
 * after each one and compares the result with the one before to find the edges. The pending
 * queries replay the same queue on copies, and releaseAll() queues releases instead of touching
 * the state.
 */
#include "engine/input/gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The physical buttons come first in PadButton, so LeftTrigger's value is their count, 15.
constexpr int kPhysicalButtons = static_cast<int>(PadButton::LeftTrigger);

// At 0.4 a trigger stays held if it was, but does not start a press; at 0.3 it lets go.
bool pastHalf(float v, bool wasHeld) {
    return v >= Gamepad::kPressAt || (wasHeld && v >= Gamepad::kReleaseAt);
}
}  // namespace

bool Gamepad::anyDown() const {
    return anyWentDown_ && firstDown().has_value();
}

std::optional<PadButton> Gamepad::firstDown() const {
    for (int b = 0; b < kButtons; ++b)
        if (down_[static_cast<size_t>(b)] && !hidden_[static_cast<size_t>(b)])
            return static_cast<PadButton>(b);
    return std::nullopt;
}

void Gamepad::feedConnected(int device, bool connected) {
    pending_.push_back({connected ? Event::Connect : Event::Disconnect, device, 0, 0.0f});
}

void Gamepad::feedButton(int device, PadButton b, bool down) {
    if (static_cast<int>(b) >= kPhysicalButtons) return;  // virtual buttons come from the axes
    pending_.push_back({Event::Button, device, static_cast<int>(b), down ? 1.0f : 0.0f});
}

void Gamepad::feedAxis(int device, PadAxis a, float value) {
    // A NaN would pass through clamp; dropping the event keeps the axis at its earlier value.
    if (!std::isfinite(value)) return;
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    pending_.push_back({Event::Axis, device, static_cast<int>(a), value});
}

void Gamepad::apply(std::map<int, Device>& devices, const Event& e) const {
    switch (e.kind) {
        case Event::Connect:
            devices.try_emplace(e.device);
            return;
        case Event::Disconnect:
            // What this device alone held is missing from the next merge, which settle() sees as a
            // release.
            devices.erase(e.device);
            return;
        case Event::Button:
        case Event::Axis: {
            // A device that sends before its connection is announced is connected by it.
            Device& d = devices[e.device];
            if (e.kind == Event::Button)
                d.buttons[static_cast<size_t>(e.which)] = e.value != 0.0f;
            else
                d.axes[static_cast<size_t>(e.which)] = e.value;
            return;
        }
    }
}

void Gamepad::merge(const std::map<int, Device>& devices, std::array<bool, kButtons>& buttons,
                    std::array<float, kAxes>& axes, const std::array<bool, kButtons>& wasHeld) {
    // wasHeld must be another array than buttons, or this would erase the earlier state that
    // pastHalf() needs.
    buttons.fill(false);
    axes.fill(0.0f);
    for (const auto& [id, d] : devices) {
        for (int b = 0; b < kPhysicalButtons; ++b)
            buttons[static_cast<size_t>(b)] |= d.buttons[static_cast<size_t>(b)];
        // Compares by size but keeps the sign: 0.3 and -0.8 give -0.8. On a tie the lower device
        // id stays.
        for (size_t a = 0; a < axes.size(); ++a)
            if (std::abs(d.axes[a]) > std::abs(axes[a])) axes[a] = d.axes[a];
    }
    auto virtualButton = [&](PadButton b, float v) { buttons[index(b)] = pastHalf(v, wasHeld[index(b)]); };
    const float x = axes[static_cast<size_t>(PadAxis::LeftX)], y = axes[static_cast<size_t>(PadAxis::LeftY)];
    virtualButton(PadButton::LeftTrigger, axes[static_cast<size_t>(PadAxis::LeftTrigger)]);
    virtualButton(PadButton::RightTrigger, axes[static_cast<size_t>(PadAxis::RightTrigger)]);
    virtualButton(PadButton::StickLeft, -x);
    virtualButton(PadButton::StickRight, x);
    virtualButton(PadButton::StickUp, y);
    virtualButton(PadButton::StickDown, -y);
}

// Each call clears the edges of the one before, even with nothing queued, so it belongs once in a
// frame.
void Gamepad::settle() {
    down_.fill(false);
    up_.fill(false);
    anyWentDown_ = false;
    // A hidden press shows again once its release (hidden too) is a frame behind.
    for (size_t b = 0; b < hidden_.size(); ++b)
        if (!held_[b]) hidden_[b] = false;
    // Event by event, so that a press and release between two frames still shows both edges.
    for (const Event& e : pending_) {
        apply(devices_, e);
        std::array<bool, kButtons> now{};
        merge(devices_, now, axes_, held_);
        for (size_t b = 0; b < now.size(); ++b) {
            if (now[b] && !held_[b]) down_[b] = anyWentDown_ = true;
            if (!now[b] && held_[b]) up_[b] = true;
        }
        // The next event is compared with this one's result: after a press and release in one
        // batch, down_ and up_ are both true and held_ is false.
        held_ = now;
    }
    // What is held changes only with an event.
    if (!pending_.empty()) anyHeld_ = std::find(held_.begin(), held_.end(), true) != held_.end();
    pending_.clear();
}

// Merges after every event because a trigger depends on its path: from rest, 0.6 then 0.4 is held,
// while 0.4 alone is not. Hidden buttons are reported too.
bool Gamepad::pendingHeld(PadButton b) const {
    std::map<int, Device> devices = devices_;
    std::array<bool, kButtons> held = held_;
    std::array<float, kAxes> axes{};
    for (const Event& e : pending_) {
        apply(devices, e);
        std::array<bool, kButtons> now{};
        merge(devices, now, axes, held);
        held = now;
    }
    return held[index(b)];
}

float Gamepad::pendingAxis(PadAxis a) const {
    std::map<int, Device> devices = devices_;
    for (const Event& e : pending_) apply(devices, e);
    // Axis values do not depend on what was held, so one merge at the end is enough and its
    // buttons are thrown away.
    std::array<bool, kButtons> held{};
    std::array<float, kAxes> axes{};
    merge(devices, held, axes, held_);
    return axes[static_cast<size_t>(a)];
}

// Starts from the state with the queue applied, so a press still waiting gets its release as well.
// Virtual buttons need no event, as they follow the axes to zero.
void Gamepad::releaseAll() {
    std::map<int, Device> devices = devices_;
    for (const Event& e : pending_) apply(devices, e);
    for (const auto& [id, d] : devices) {
        for (int b = 0; b < kPhysicalButtons; ++b)
            if (d.buttons[static_cast<size_t>(b)]) feedButton(id, static_cast<PadButton>(b), false);
        for (int a = 0; a < kAxes; ++a)
            if (d.axes[static_cast<size_t>(a)] != 0.0f) feedAxis(id, static_cast<PadAxis>(a), 0.0f);
    }
}

// A new request replaces one not yet taken; an invalid one leaves it standing.
void Gamepad::rumble(float strength, double seconds) {
    if (!std::isfinite(strength) || !std::isfinite(seconds) || seconds <= 0.0) return;
    rumble_ = Rumble{std::clamp(strength, 0.0f, 1.0f), seconds};
    lastRumble_ = rumble_;
}

std::optional<Gamepad::Rumble> Gamepad::takeRumble() {
    std::optional<Rumble> r = rumble_;
    rumble_.reset();
    return r;
}

}  // namespace engine
