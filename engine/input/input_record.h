#pragma once
// What drives a run, frame by frame, so that it can be played again exactly: the world's seed, the
// settings the game names, and for each frame its length and every feed the Input received before it
// (keys, pointer, touches, accelerometer, focus), in order. Played back through the same Input feeds,
// with the same frame lengths, a deterministic world repeats the run to the frame. The screen's size
// drives a run too (what the cameras see, where the HUD's buttons are): the app records it as a Screen
// event whenever it changes and, replaying, gives the world the recorded size.
//
// A record starts at a scene's first frame (the race's, or the first scene of the process): it keeps
// that scene's name, both random generators as the scene began to build, the settings and what the
// input held as the scene began (a key pressed in the menu and held into the race), then the frames
// from there.
//
// File format (little-endian), version 3:
//   "LSRUNREC"            8-byte magic
//   u16 format version    a file of an earlier or a later version is refused (its layout is not this one)
//   u32 body length       at most kMaxRecordBytes with everything else, and the file's own size
//   body:
//     string release (u32 length + bytes): the game's release that made it, for people only
//     u32 ride compatibility: a record of another number rides differently and is not replayed
//     string scene, u64 seed, u64 random state, u64 scenery random state
//     u32 settings count, then that many (string key, string value)
//     u32 track count, then that many (string name, u32 count, count x f32)
//     u8 the kind pressed with last (pointer, keys, pad), u32 held count, then that many events (as
//       below): the input held as the record starts, fed before its first frame
//     u32 frame count, then per frame: f64 dt, u32 event count, events:
//       u8 kind, then Key: u8 key, u8 down | PointerButton: u8 down, f32 x, f32 y |
//       PointerMove: f32 x, f32 y | Touch: i64 finger, u8 phase, f32 x, f32 y |
//       Acceleration: f32 x, f32 y, f32 z | Focus: u8 focused | Screen: f32 width, f32 height
//   u64 checksum          FNV-1a of the body
// A truncated, damaged or foreign file is refused with one line saying why; nothing is half-read.
// Only regular files are read or written (a link is followed to one): a device, a pipe, a socket or a
// folder is refused without being opened for long, and nothing past kMaxRecordBytes is read.
#include <cstddef>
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

// The most a record file may hold. A ten-minute race is well under a MiB; this leaves hours of frames
// and keeps a device, an endless stream or a damaged length from asking for more.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{32} << 20;
// What a recorder keeps of its frames at most: the rest of the cap is left for the tracks and settings
// the game adds before writing (the best run's path).
inline constexpr std::size_t kMaxRecordedFrameBytes = std::size_t{24} << 20;

struct InputRecord {
    static constexpr std::uint16_t kFormatVersion = 3;

    std::string release;
    std::uint32_t compatibility = 0;  // 0: none named (never replayed by a game that names one)
    std::string scene;                // loaded before the first frame
    std::uint64_t seed = 0;           // the process's seed
    std::uint64_t randomState = 0, sceneryState = 0;  // the world's generators as the scene began
    std::map<std::string, std::string> settings;
    std::map<std::string, std::vector<float>> tracks;  // sampled values the game keeps with the run
    std::vector<InputEvent> held;                      // Input::heldState() as the record starts
    InputKind lastPress = InputKind::Pointer;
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
// Refuses (never throws) truncated, damaged, foreign, earlier- or later-format bytes, and, when
// `compatibility` is not 0, a record of another ride compatibility number.
DecodedRecord decodeRecord(std::string_view bytes, std::uint32_t compatibility);

// Why `path` can't take a record (empty when it can): a record goes to a new name or over a regular
// file, a symbolic link followed to one of these. Anything else (a folder, a device, a pipe) is refused.
std::string recordTargetProblem(const std::filesystem::path& path);
// Written to a new file beside the target (a link followed) and renamed over it, so a failed write never
// replaces a good record. Returns an empty string or the reason it failed.
std::string writeRecordFile(const std::filesystem::path& path, const InputRecord& record);
// Reads only a regular file (a link followed), opened without waiting and never past kMaxRecordBytes.
DecodedRecord readRecordFile(const std::filesystem::path& path, std::uint32_t compatibility);

// Collects the feeds of the frame being prepared; endFrame(dt) closes it into the record. The app adds
// one to the world as a service and hands it to the Input, so the game can keep a copy of a run. It
// keeps frames only between begin() and release() (or the cap), so nothing grows that nobody needs, and
// keeps them in a compact form of its own: a quiet frame (no feeds, the last frame's length) costs a
// count and a key event a byte, so ten hours of a ridden race hold about half a MiB of frames.
class InputRecorder : public Service {
public:
    // A new record from the frame being prepared on (its feeds so far included), from `start` (its
    // starting state; frames in it are ignored): the frames kept before are dropped.
    void begin(InputRecord start);
    // Nobody needs the frames any more: they are dropped and no more are kept until the next begin().
    // Does nothing while the record is kept for a file (--record).
    void release();
    void keepForFile(bool keep) { keepForFile_ = keep; }
    bool recording() const { return recording_; }

    // The frame's feeds are kept while not recording too (and dropped at its end), so that a record
    // begun in the middle of a frame has all of them.
    void add(const InputEvent& event) { pending_.push_back(event); }
    void endFrame(double dt);
    // The record so far, frames decoded: a copy made when it is needed (the crash, the end of a run).
    InputRecord snapshot() const;
    size_t frameCount() const { return frames_; }
    // The frames reached kMaxRecordedFrameBytes of the file's form (said once in the log): later ones
    // are not kept.
    bool full() const { return full_; }

private:
    void putEntry(double dt);
    InputRecord start_;
    std::deque<std::uint8_t> bytes_;  // grows in blocks, never moved whole
    std::vector<InputEvent> pending_;
    size_t frames_ = 0;
    std::uint64_t quiet_ = 0;  // frames since the last entry without feeds and of its length
    double lastDt_ = 0.0;
    bool haveDt_ = false;
    std::size_t frameBytes_ = 0;  // what the frames take in the file
    bool recording_ = false;
    bool full_ = false;
    bool keepForFile_ = false;
};

}  // namespace engine
