#include "engine/input/input_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

InputRecord everyKindOfEvent() {
    InputRecord r;
    r.release = "1.2.3";
    r.compatibility = 7;
    r.scene = "highWayGameplay";
    r.seed = 0xfedcba9876543210ULL;
    r.randomState = 0x0123456789abcdefULL;
    r.sceneryState = 42;
    r.settings = {{"bike", "3"}, {"traffic", "two-way"}, {"empty", ""}};
    r.tracks = {{"path.z", {-1000.0f, -990.5f, 1e-30f}}, {"none", {}}};
    r.held = {
        {.kind = InputEvent::Kind::Key, .key = Key::Right, .down = true},
        {.kind = InputEvent::Kind::Touch, .phase = TouchPhase::Began, .fingerId = 3, .value = {4, 5, 0}}};
    r.lastPress = InputKind::Pad;
    InputFrame f{1.0 / 60.0, {}};
    f.events = {
        {.kind = InputEvent::Kind::Key, .key = Key::F3, .down = true},
        {.kind = InputEvent::Kind::PointerButton, .down = true, .value = {12.5f, 700.0f, 0.0f}},
        {.kind = InputEvent::Kind::PointerMove, .value = {13.0f, 699.0f, 0.0f}},
        {.kind = InputEvent::Kind::Touch, .phase = TouchPhase::Canceled, .fingerId = -7, .value = {1, 2, 0}},
        {.kind = InputEvent::Kind::Acceleration, .value = {0.25f, -0.5f, -0.8f}},
        {.kind = InputEvent::Kind::Focus, .down = false},
        {.kind = InputEvent::Kind::Screen, .value = {1280, 720, 0}},
        {.kind = InputEvent::Kind::PadConnected, .down = true, .device = 4},
        {.kind = InputEvent::Kind::PadButton,
         .down = true,
         .device = 4,
         .control = static_cast<std::uint8_t>(PadButton::Start)},
        {.kind = InputEvent::Kind::PadAxis,
         .value = {-0.75f, 0.0f, 0.0f},
         .device = 4,
         .control = static_cast<std::uint8_t>(PadAxis::RightTrigger)},
    };
    r.frames = {f, {0.1, {}}, {0.0, {{.kind = InputEvent::Kind::Key, .key = Key::Up, .down = false}}}};
    return r;
}

TEST(InputRecord, EveryFieldAndEventKindSurvivesTheRoundTrip) {
    const InputRecord r = everyKindOfEvent();
    const DecodedRecord d = decodeRecord(encodeRecord(r), 7);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(*d.record, r);
    EXPECT_TRUE(decodeRecord(encodeRecord(r), 0).ok()) << "no number asked for: any record reads";
    InputRecord otherRelease = r;
    otherRelease.release = "9.9.9";
    EXPECT_TRUE(decodeRecord(encodeRecord(otherRelease), 7).ok()) << "the release decides nothing";
}

TEST(InputRecord, BadBytesAreRefusedWithOneReasonNeverHalfRead) {
    const std::string good = encodeRecord(everyKindOfEvent());
    auto flipped = [&](size_t at) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0x40);
        return b;
    };
    // A later and an earlier format, with their checksums right: this build reads neither layout.
    std::string future = good, older = good;
    future[8] = 4;
    older[8] = 2;
    // A different program's file of the same size.
    std::string foreign(good.size(), 'x');
    const struct {
        const char* what;
        std::string bytes;
        std::uint32_t compatibility;
        const char* reason;
    } cases[] = {
        {"empty", "", 7, "not a run record"},
        {"foreign", foreign, 7, "not a run record"},
        {"header only", good.substr(0, 12), 7, "cut short"},
        {"half", good.substr(0, good.size() / 2), 7, "cut short"},
        {"last byte missing", good.substr(0, good.size() - 1), 7, "cut short"},
        {"bytes after the end", good + "!", 7, "bytes after its end"},
        {"a body byte flipped", flipped(good.size() / 2), 7, "checksum"},
        {"the checksum flipped", flipped(good.size() - 3), 7, "checksum"},
        {"a future format", future, 7, "newer than this game reads"},
        {"an older format", older, 7, "format 2, older than this game reads (3)"},
        {"another ride compatibility", good, 8, "rides by compatibility 7 (release 1.2.3), this game by 8"},
    };
    for (const auto& c : cases) {
        DecodedRecord d;
        ASSERT_NO_THROW(d = decodeRecord(c.bytes, c.compatibility)) << c.what;
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
        EXPECT_EQ(d.error.find('\n'), std::string::npos) << c.what;
    }
}

// Counts that claim more than the bytes hold are refused before anything is sized by them, even where
// the checksum was made to match.
TEST(InputRecord, ACountBeyondTheBytesIsRefusedEvenWithAMatchingChecksum) {
    InputRecord r;
    r.release = "1";
    std::string bytes = encodeRecord(r);  // no frames: the body ends with the frame count
    const size_t body = 14, checksumAt = bytes.size() - 8;
    const std::uint32_t huge = 20'000'000;
    std::memcpy(&bytes[checksumAt - 4], &huge, 4);
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = body; i < checksumAt; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 0x100000001b3ULL;
    }
    std::memcpy(&bytes[checksumAt], &h, 8);
    const DecodedRecord d = decodeRecord(bytes, 0);
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.error.find("frame count"), std::string::npos) << d.error;
}

TEST(InputRecord, EveryCutOfAGoodFileIsRefused) {
    const std::string good = encodeRecord(everyKindOfEvent());
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(decodeRecord(good.substr(0, n), 0).ok()) << n;
}

class RecordFile : public ::testing::Test {
protected:
    // The process id and the test's name keep test runs in parallel from sharing a folder. The
    // name is available here because the fixture is built while its test is the current one.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lanesplit-record-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RecordFile() { std::filesystem::create_directories(dir); }
    // The destructor runs even when an ASSERT ends the test early, so the folder does not stay
    // behind.
    ~RecordFile() override { std::filesystem::remove_all(dir); }
};

TEST_F(RecordFile, AFailedWriteLeavesTheGoodFileAsItWas) {
    const std::filesystem::path p = dir / "run.lsr";
    InputRecord first = everyKindOfEvent();
    ASSERT_EQ(writeRecordFile(p, first), "");
    // A record beyond what any record may hold is never written: the good one stays.
    InputRecord second = first;
    second.seed = 5;
    second.tracks["huge"].assign(kMaxRecordBytes / 4, 1.0f);
    EXPECT_NE(writeRecordFile(p, second).find("larger than a record may be (32 MiB)"), std::string::npos);
    const DecodedRecord d = readRecordFile(p, 7);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.record->seed, first.seed);
    EXPECT_FALSE(readRecordFile(dir / "missing.lsr", 0).ok());
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "run.lsr") << "nothing left beside it";
}

// What a player's machine can put where a record is read or written: only a regular file (a link
// followed to one) is read, only a new name or a regular file is written, and nothing blocks or reads
// without end.
TEST_F(RecordFile, OnlyRegularFilesAreReadOrWrittenAndWhatIsReadIsBounded) {
    namespace fs = std::filesystem;
    const fs::path good = dir / "good.lsr";
    ASSERT_EQ(writeRecordFile(good, everyKindOfEvent()), "");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    // A file that says it holds more than it does, and one larger than any record.
    std::string claims = encodeRecord(everyKindOfEvent());
    const std::uint32_t huge = 0xfffffff0u;
    std::memcpy(&claims[10], &huge, 4);
    std::ofstream(dir / "claims.lsr", std::ios::binary) << claims;
    { std::ofstream(dir / "big.lsr", std::ios::binary); }
    fs::resize_file(dir / "big.lsr", kMaxRecordBytes + 1);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod((dir / "node").c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0);  // as /dev/zero
    }
    for (const char* name : {"fifo", "folder", "good.lsr", "node"})
        fs::create_symlink(dir / name, dir / (std::string("link-") + name));
    fs::create_symlink("link-fifo", dir / "link-to-link-fifo");
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    fs::create_symlink(dir / "fresh.lsr", dir / "link-new");

    const struct {
        std::string what;
        fs::path path;
        const char* readReason;   // nullptr: it reads
        const char* writeReason;  // nullptr: a record may be written there
    } cases[] = {
        {"a regular file", good, nullptr, nullptr},
        {"a link to one", dir / "link-good.lsr", nullptr, nullptr},
        {"a new name", dir / "new.lsr", "No such file", nullptr},
        {"a link to a new name", dir / "link-new", "No such file", nullptr},
        {"a pipe", dir / "fifo", "is a pipe, not a record file", "is a pipe, not a record file"},
        {"a link to a pipe", dir / "link-fifo", "is a pipe", "is a pipe"},
        {"a link to a link to a pipe", dir / "link-to-link-fifo", "is a pipe", "is a pipe"},
        {"a folder", dir / "folder", "is a folder, not a record file", "is a folder, not a record file"},
        {"a link to a folder", dir / "link-folder", "is a folder", "is a folder"},
        {"an endless stream", "/dev/zero", "is a device, not a record file", "is a device"},
        {"random bytes", "/dev/urandom", "is a device", "is a device"},
        {"a link loop", dir / "loop-a", "Too many levels of symbolic links", "leads nowhere"},
        {"a huge declared length", dir / "claims.lsr", "its length is beyond any record", nullptr},
        {"a file beyond the cap", dir / "big.lsr", "larger than a record may be (32 MiB)", nullptr},
        {"a private device node", dir / "node", "is a device", "is a device"},
        {"a link to the node", dir / "link-node", "is a device", "is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!root && c.what.find("node") != std::string::npos) continue;
        DecodedRecord d;
        ASSERT_NO_THROW(d = readRecordFile(c.path, 7));
        if (c.readReason) {
            EXPECT_FALSE(d.ok());
            EXPECT_NE(d.error.find(c.readReason), std::string::npos) << d.error;
            EXPECT_EQ(d.error.find('\n'), std::string::npos);
        } else {
            EXPECT_TRUE(d.ok()) << d.error;
        }
        const std::string why = recordTargetProblem(c.path);
        if (c.writeReason) {
            EXPECT_NE(why.find(c.writeReason), std::string::npos) << why;
            EXPECT_EQ(writeRecordFile(c.path, everyKindOfEvent()), why);
        } else {
            EXPECT_EQ(why, "");
        }
    }
    // Writing through a link replaces its target and leaves the link a link.
    ASSERT_EQ(writeRecordFile(dir / "link-new", everyKindOfEvent()), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link-new"));
    EXPECT_TRUE(readRecordFile(dir / "fresh.lsr", 7).ok());
    EXPECT_TRUE(fs::is_fifo(dir / "fifo")) << "never replaced";
    if (root) {
        EXPECT_TRUE(fs::is_character_file(dir / "node")) << "never replaced";
    }
}

// The recorder's compact frames give back every frame as it was fed: long quiet stretches, frame lengths
// that change, many feeds in one frame, every kind of event.
TEST(InputRecorder, ItsCompactFramesComeBackAsTheyWereFed) {
    InputRecorder recorder;
    InputRecord start = everyKindOfEvent();
    recorder.begin(start);
    std::deque<InputFrame> fed;
    const InputFrame busy = everyKindOfEvent().frames[0];  // ten events, one of each kind
    auto feed = [&](const InputFrame& f) {
        for (const InputEvent& e : f.events) recorder.add(e);
        recorder.endFrame(f.dt);
        fed.push_back(f);
    };
    for (int i = 0; i < 40; ++i) feed({1.0 / 60.0, {}});
    feed(busy);
    for (int i = 0; i < 3; ++i) feed({1.0 / 60.0, {}});
    feed({0.05, {}});
    feed({0.05, {{.kind = InputEvent::Kind::Key, .key = Key::Space, .down = false}}});
    for (int i = 0; i < 200; ++i) feed({0.05, {}});
    feed({0.0, {}});
    const InputRecord got = recorder.snapshot();
    EXPECT_EQ(got.frames, fed);
    EXPECT_EQ(recorder.frameCount(), fed.size());
    EXPECT_EQ(got.scene, start.scene);
    EXPECT_EQ(got.randomState, start.randomState);
    EXPECT_EQ(got.settings, start.settings);
}

// The recorder keeps its frames within the cap, says so once, and keeps none when nobody needs them.
TEST(InputRecorder, KeepsFramesOnlyWhileNeededAndWithinTheCap) {
    InputRecorder recorder;
    recorder.add({.kind = InputEvent::Kind::Key, .key = Key::Up, .down = true});
    recorder.endFrame(0.1);
    EXPECT_TRUE(recorder.snapshot().frames.empty()) << "nothing before a record begins";
    // Unrecorded frames hold their feeds only until their end: a record begun mid-frame starts with
    // that frame's feeds alone.
    for (int i = 0; i < 1000; ++i) {
        recorder.add({.kind = InputEvent::Kind::PointerMove, .value = {i, i, 0}});
        recorder.endFrame(0.1);
    }
    const InputEvent key{.kind = InputEvent::Kind::Key, .key = Key::Up, .down = true};
    recorder.add(key);
    InputRecord start;
    start.scene = "Race";
    recorder.begin(start);
    recorder.endFrame(0.1);
    ASSERT_EQ(recorder.snapshot().frames.size(), 1u);
    EXPECT_EQ(recorder.snapshot().frames[0].events, std::vector<InputEvent>{key});
    EXPECT_EQ(recorder.snapshot().scene, "Race");
    recorder.release();
    recorder.endFrame(0.1);
    EXPECT_TRUE(recorder.snapshot().frames.empty());
    EXPECT_FALSE(recorder.recording());

    // Kept for a file, a release keeps it; frames stop at the cap with one line.
    recorder.keepForFile(true);
    recorder.begin(start);
    recorder.release();
    EXPECT_TRUE(recorder.recording());
    Log::Capture log;
    const size_t frameBytes = 8 + 4 + 3;  // dt, event count, one key event
    const size_t fits = kMaxRecordedFrameBytes / frameBytes;
    for (size_t i = 0; i < fits + 10; ++i) {
        recorder.add(key);
        recorder.endFrame(1.0 / 60.0);
    }
    EXPECT_EQ(recorder.snapshot().frames.size(), fits);
    EXPECT_TRUE(recorder.full());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("The run's record is full (24 MiB of frames"));
    EXPECT_LE(encodeRecord(recorder.snapshot()).size(), kMaxRecordBytes) << "never one it would refuse";
}

// A record that starts while keys, the pointer, a finger and a pad are held: a fresh Input given its
// starting state reads the same as the live one, and nothing in it shows as a new press.
TEST(InputRecorder, WhatIsHeldAsARecordStartsIsHeldAgainWithoutAPress) {
    World live, again;
    Input& in = live.addService(std::make_unique<Input>());
    Input& out = again.addService(std::make_unique<Input>());
    in.feedTouch(8, TouchPhase::Began, {30, 40});
    in.feedTouch(9, TouchPhase::Began, {50, 60});
    in.feedAcceleration({0.2f, 0.1f, -0.9f});
    in.feedPadConnected(1, true);
    in.feedPadButton(1, PadButton::X, true);
    in.feedPadAxis(1, PadAxis::LeftY, 0.7f);
    in.beginFrame(live);
    in.feedKey(Key::Right, true);
    in.feedKey(Key::A, true);
    in.beginFrame(live);
    in.feedKey(Key::Up, true);  // settles only with the coming frame: not held yet
    ASSERT_TRUE(in.keyDown(Key::Right));
    ASSERT_EQ(in.lastPress(), InputKind::Keys);

    out.holdFrom(in.heldState(), in.lastPress());
    for (Key k : {Key::Right, Key::A, Key::Up}) EXPECT_EQ(out.key(k), in.key(k));
    EXPECT_FALSE(out.keyDown(Key::Right));
    EXPECT_FALSE(out.pointerDown());
    EXPECT_TRUE(out.pointerHeld());
    EXPECT_EQ(out.pointerPosition(), in.pointerPosition());
    ASSERT_EQ(out.touchCount(), 2);
    EXPECT_EQ(out.touch(0)->fingerId, 8) << "the first finger still drives the pointer";
    EXPECT_EQ(out.touch(1)->position, glm::vec2(50, 60));
    EXPECT_EQ(out.touch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(out.acceleration(), in.acceleration());
    EXPECT_TRUE(out.gamepad().held(PadButton::X));
    EXPECT_FALSE(out.gamepad().down(PadButton::X));
    EXPECT_EQ(out.gamepad().axis(PadAxis::LeftY), 0.7f);
    EXPECT_EQ(out.lastPress(), InputKind::Keys);

    // The next frames go the same way in both: the held ones let go, the first finger lifts.
    for (Input* i : {&in, &out}) {
        i->feedKey(Key::Right, false);
        i->feedTouch(8, TouchPhase::Ended, {30, 40});
    }
    in.beginFrame(live);
    out.beginFrame(again);
    EXPECT_TRUE(out.keyUp(Key::Right));
    EXPECT_EQ(out.pointerUp(), in.pointerUp());
    EXPECT_TRUE(out.pointerUp());
    EXPECT_FALSE(out.keyDown(Key::A));
}

// The recorder as the Input feeds it: one event per feed the backend made, in order, so that playing
// the frames back into a fresh Input gives the same state every frame.
TEST(InputRecorder, PlayingTheRecordedFeedsBackRepeatsEveryFrameOfInput) {
    World live;
    Input& in = live.addService(std::make_unique<Input>());
    InputRecorder recorder;
    recorder.begin({});
    in.setRecorder(&recorder);
    using Feed = std::function<void(Input&)>;
    const std::vector<Feed> script = {
        [](Input& i) { i.feedKey(Key::Up, true); },
        [](Input& i) {
            i.feedTouch(1, TouchPhase::Began, {10, 10});
        },
        [](Input& i) {
            i.feedTouch(1, TouchPhase::Moved, {14, 12});
            i.feedAcceleration({0.3f, 0.0f, -0.95f});
        },
        [](Input& i) { i.feedFocus(false); },  // releases Up and cancels the touch
        [](Input& i) { i.feedFocus(true); },
        [](Input& i) {
            i.feedPointerButton(true, {5, 6});
        },
        [](Input& i) {
            i.feedPointerMove({7, 8});
            i.feedPointerButton(false, {7, 8});
        },
        [](Input& i) {
            i.feedPadConnected(2, true);
            i.feedPadButton(2, PadButton::A, true);
        },
        [](Input& i) { i.feedPadAxis(2, PadAxis::LeftX, -0.8f); },
        [](Input& i) { i.feedPadButton(2, PadButton::A, false); },
    };
    struct Seen {
        bool up, upEdge, pointer, pointerUp, focusLost;
        int touches;
        glm::vec2 pointerAt;
        glm::vec3 accel;
        bool pad, padA, padAUp;
        float stick;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [](const Input& i) {
        return Seen{i.key(Key::Up),
                    i.keyUp(Key::Up),
                    i.pointerHeld(),
                    i.pointerUp(),
                    i.focusLost(),
                    i.touchCount(),
                    i.pointerPosition(),
                    i.acceleration(),
                    i.gamepad().connected(),
                    i.gamepad().held(PadButton::A),
                    i.gamepad().up(PadButton::A),
                    i.gamepad().axis(PadAxis::LeftX)};
    };
    std::vector<Seen> expected;
    for (const Feed& f : script) {
        f(in);
        recorder.endFrame(1.0 / 60.0);
        live.step(1.0 / 60.0);
        expected.push_back(seen(in));
    }
    const InputRecord rec = recorder.snapshot();
    ASSERT_EQ(rec.frames.size(), script.size());
    EXPECT_EQ(rec.frames[1].events.size(), 1u) << "a touch is one event, not the pointer feeds it makes";
    EXPECT_EQ(rec.frames[3].events.size(), 1u) << "a focus loss is one event, not the releases it makes";

    World replayed;
    Input& again = replayed.addService(std::make_unique<Input>());
    const DecodedRecord d = decodeRecord(encodeRecord(rec), 0);
    ASSERT_TRUE(d.ok());
    for (size_t f = 0; f < d.record->frames.size(); ++f) {
        for (const InputEvent& e : d.record->frames[f].events) e.feed(again);
        replayed.step(d.record->frames[f].dt);
        EXPECT_EQ(seen(again), expected[f]) << "frame " << f;
    }
}

}  // namespace
}  // namespace engine
