#pragma once
// What drives a run, frame by frame, so that it can be played again exactly: the world's seed, the
// settings the game names, and for each frame its length and every feed the Input received before it
// (keys, pointer, touches, accelerometer, focus), in order. Played back through the same Input feeds,
// with the same frame lengths, a deterministic world repeats the run to the frame. The screen's size
// drives a run too (what the cameras see, where the HUD's buttons are): the app records it as a Screen
// event whenever it changes and, replaying, gives the world the recorded size.
//
// File format (little-endian), version 1:
//   "LSRUNREC"            8-byte magic
//   u16 format version    a file of a later version is refused (this build cannot know its layout)
//   u32 body length
//   body:
//     string game version (u32 length + bytes); a record of another game version is not replayed
//     u64 seed
//     u32 settings count, then that many (string key, string value)
//     u32 track count, then that many (string name, u32 count, count x f32)
//     u32 frame count, then per frame: f64 dt, u32 event count, events:
//       u8 kind, then Key: u8 key, u8 down | PointerButton: u8 down, f32 x, f32 y |
//       PointerMove: f32 x, f32 y | Touch: i64 finger, u8 phase, f32 x, f32 y |
//       Acceleration: f32 x, f32 y, f32 z | Focus: u8 focused | Screen: f32 width, f32 height
//   u64 checksum          FNV-1a of the body
// A truncated, damaged or foreign file is refused with one line saying why; nothing is half-read.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/input/input.h"

namespace engine {

struct InputEvent {
    enum class Kind : std::uint8_t {
        Key,
        PointerButton,
        PointerMove,
        Touch,
        Acceleration,
        Focus,
        Screen,
        PadConnected,
        PadButton,
        PadAxis
    };
    Kind kind = Kind::Key;
    Key key = Key::Unknown;
    bool down = false;  // Key and PointerButton: pressed; Focus: focused
    TouchPhase phase = TouchPhase::Began;
    long long fingerId = 0;
    glm::vec3 value{0.0f};     // position (x, y), acceleration, the screen's width and height, an axis (x)
    int device = 0;            // game controller events: the backend's device id
    std::uint8_t control = 0;  // game controller events: the button or the axis

    bool operator==(const InputEvent&) const = default;
    // Feeds this event to the input exactly as the backend first did (a Screen event is the app's to
    // apply and feeds nothing).
    void feed(Input& input) const;
};

struct InputFrame {
    double dt = 0.0;
    std::vector<InputEvent> events;
    bool operator==(const InputFrame&) const = default;
};

struct InputRecord {
    static constexpr std::uint16_t kFormatVersion = 1;

    std::string gameVersion;
    std::uint64_t seed = 0;
    std::map<std::string, std::string> settings;
    std::map<std::string, std::vector<float>> tracks;  // sampled values the game keeps with the run
    std::deque<InputFrame> frames;  // appended every frame of a run: blocks, never moved whole

    std::string setting(std::string_view key, std::string_view fallback = "") const;
    bool operator==(const InputRecord&) const = default;
};

std::string encodeRecord(const InputRecord& record);

struct DecodedRecord {
    std::optional<InputRecord> record;
    std::string error;  // one line: why the bytes were refused
    bool ok() const { return record.has_value(); }
};
// Refuses (never throws) truncated, damaged, foreign, later-format bytes, and, when `gameVersion` is
// not empty, a record made by another game version.
DecodedRecord decodeRecord(std::string_view bytes, std::string_view gameVersion);

// Written to a temporary file beside `path` and renamed over it, so a failed write never replaces a good
// record. Returns an empty string or the reason it failed.
std::string writeRecordFile(const std::filesystem::path& path, const InputRecord& record);
DecodedRecord readRecordFile(const std::filesystem::path& path, std::string_view gameVersion);

// Collects the feeds of the frame being prepared; endFrame(dt) closes it into the record. The app adds
// one to the world as a service and hands it to the Input, so the game can keep a copy of a run.
class InputRecorder : public Service {
public:
    void add(const InputEvent& event) { pending_.push_back(event); }
    void endFrame(double dt);
    InputRecord& record() { return record_; }
    const InputRecord& record() const { return record_; }

private:
    InputRecord record_;
    std::vector<InputEvent> pending_;
};

}  // namespace engine
