/*
 * Checks that recorded input can be written as bytes, read back unchanged and played into a fresh
 * Input with the same result. The first tests encode a sample record and then damage its bytes,
 * expecting a single readable reason each time instead of an exception. The file tests add the
 * write to disk and its failure. The last test goes the whole way: live feeds into a recorder,
 * through the encoded form, and back into a second world, compared frame by frame.
 */
#include "engine/input/input_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/world.h"

namespace engine {
namespace {

// The sample for the format tests, filled with values that a careless encoding would lose: a seed
// that uses the top bit, an empty setting, an empty track, a tiny float and a negative finger id.
// A new event field needs a value other than its default here, or the round trip cannot notice
// that it is dropped.
InputRecord everyKindOfEvent() {
    InputRecord r;
    r.gameVersion = "1.2.3";
    r.seed = 0xfedcba9876543210ULL;
    r.settings = {{"bike", "3"}, {"traffic", "two-way"}, {"empty", ""}};
    r.tracks = {{"path.z", {-1000.0f, -990.5f, 1e-30f}}, {"none", {}}};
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
    // Besides the full frame there is one without events and one of zero length, so neither may be
    // skipped or merged when encoding.
    r.frames = {f, {0.1, {}}, {0.0, {{.kind = InputEvent::Kind::Key, .key = Key::Up, .down = false}}}};
    return r;
}

TEST(InputRecord, EveryFieldAndEventKindSurvivesTheRoundTrip) {
    const InputRecord r = everyKindOfEvent();
    const DecodedRecord d = decodeRecord(encodeRecord(r), "1.2.3");
    ASSERT_TRUE(d.ok()) << d.error;
    // Compared for exact equality, floats included, so the format has to keep each number's full
    // value and not a rounded text form.
    EXPECT_EQ(*d.record, r);
    EXPECT_TRUE(decodeRecord(encodeRecord(r), "").ok()) << "no version asked for: any version reads";
}

TEST(InputRecord, BadBytesAreRefusedWithOneReasonNeverHalfRead) {
    const std::string good = encodeRecord(everyKindOfEvent());
    // Flipping a single bit with XOR guarantees that the byte really changes, whatever it held
    // before.
    auto flipped = [&](size_t at) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0x40);
        return b;
    };
    // A later format, with its checksum right: this build cannot know its layout.
    std::string future = good;
    // Byte 8 belongs to the format number. The checksum covers the bytes from 14 on, so it still
    // matches after this change and the refusal comes from the format alone.
    future[8] = 2;
    // A different program's file of the same size.
    std::string foreign(good.size(), 'x');
    // Each row gives the bytes, the game version asked for and a fragment of the expected reason.
    // The reasons also fix the order of the checks: a file cut in half has no valid checksum
    // either, but must be reported as cut short. The flip at size - 3 lands in the checksum
    // itself, which fills the last 8 bytes.
    const struct {
        const char* what;
        std::string bytes;
        std::string_view version;
        const char* reason;
    } cases[] = {
        {"empty", "", "1.2.3", "not a run record"},
        {"foreign", foreign, "1.2.3", "not a run record"},
        {"header only", good.substr(0, 12), "1.2.3", "cut short"},
        {"half", good.substr(0, good.size() / 2), "1.2.3", "cut short"},
        {"last byte missing", good.substr(0, good.size() - 1), "1.2.3", "cut short"},
        {"bytes after the end", good + "!", "1.2.3", "bytes after its end"},
        {"a body byte flipped", flipped(good.size() / 2), "1.2.3", "checksum"},
        {"the checksum flipped", flipped(good.size() - 3), "1.2.3", "checksum"},
        {"a future format", future, "1.2.3", "newer than this game reads"},
        {"another game version", good, "1.2.4", "made with game version 1.2.3, this is 1.2.4"},
    };
    for (const auto& c : cases) {
        DecodedRecord d;
        // Declared outside the macro so that the result can be examined after the check that
        // decoding did not throw.
        ASSERT_NO_THROW(d = decodeRecord(c.bytes, c.version)) << c.what;
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
        // The reason has to fit on one line.
        EXPECT_EQ(d.error.find('\n'), std::string::npos) << c.what;
    }
}

// Counts that claim more than the bytes hold are refused before anything is sized by them, even where
// the checksum was made to match.
TEST(InputRecord, ACountBeyondTheBytesIsRefusedEvenWithAMatchingChecksum) {
    InputRecord r;
    r.gameVersion = "1";
    std::string bytes = encodeRecord(r);  // no frames: the body ends with the frame count
    // The hashed body starts at byte 14 and the last 8 bytes are the checksum, which puts the 4
    // byte frame count just before it. In a file of 100 bytes the checksum would be at 92 and the
    // count at 88 to 91. A change to the header or the trailer must be repeated here.
    const size_t body = 14, checksumAt = bytes.size() - 8;
    const std::uint32_t huge = 20'000'000;
    std::memcpy(&bytes[checksumAt - 4], &huge, 4);
    // FNV-1a in 64 bits over the patched body, XOR before multiply. It must match the encoder's
    // hash step for step, because with a wrong checksum the decoder would stop there and the frame
    // count check would not be reached.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = body; i < checksumAt; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 0x100000001b3ULL;
    }
    std::memcpy(&bytes[checksumAt], &h, 8);
    const DecodedRecord d = decodeRecord(bytes, "");
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.error.find("frame count"), std::string::npos) << d.error;
}

TEST(InputRecord, EveryCutOfAGoodFileIsRefused) {
    const std::string good = encodeRecord(everyKindOfEvent());
    // Stops one byte before the full length, since the whole file is the one prefix that must
    // read. Starting at 0 includes the empty file.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(decodeRecord(good.substr(0, n), "").ok()) << n;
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
    // An empty string means that the write succeeded, and any other text is the reason it failed.
    ASSERT_EQ(writeRecordFile(p, first), "");
    // The temporary beside it cannot be made (a folder holds its name): the write fails cleanly.
    std::filesystem::create_directories(dir / "run.lsr.tmp");
    InputRecord second = first;
    // Only the seed differs, which is enough to tell afterwards which of the two records the file
    // holds.
    second.seed = 5;
    EXPECT_NE(writeRecordFile(p, second), "");
    const DecodedRecord d = readRecordFile(p, "1.2.3");
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.record->seed, first.seed);
    EXPECT_FALSE(readRecordFile(dir / "missing.lsr", "").ok());
}

// The recorder as the Input feeds it: one event per feed the backend made, in order, so that playing
// the frames back into a fresh Input gives the same state every frame.
TEST(InputRecorder, PlayingTheRecordedFeedsBackRepeatsEveryFrameOfInput) {
    World live;
    Input& in = live.addService(std::make_unique<Input>());
    InputRecorder recorder;
    // Attached before the first feed so that nothing is missed. Input is given a pointer, so the
    // recorder has to live as long as feeds are made.
    in.setRecorder(&recorder);
    using Feed = std::function<void(Input&)>;
    // One entry per frame, holding the feeds made before that frame's step. State carries over
    // from entry to entry: the focus loss needs the key and the touch from earlier entries to have
    // something to release.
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
    // What a game could read from Input after a frame. The defaulted comparison covers all
    // members, so a value added here is checked in the replay without further code.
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
    // The order matters. Feeds come first, endFrame() closes them into one recorded frame with its
    // length, and only then does the step settle them into the state that is noted.
    for (const Feed& f : script) {
        f(in);
        recorder.endFrame(1.0 / 60.0);
        live.step(1.0 / 60.0);
        expected.push_back(seen(in));
    }
    const InputRecord& rec = recorder.record();
    ASSERT_EQ(rec.frames.size(), script.size());
    EXPECT_EQ(rec.frames[1].events.size(), 1u) << "a touch is one event, not the pointer feeds it makes";
    EXPECT_EQ(rec.frames[3].events.size(), 1u) << "a focus loss is one event, not the releases it makes";

    World replayed;
    Input& again = replayed.addService(std::make_unique<Input>());
    // Going through the encoded form makes the replay depend on what a file would hold, not on the
    // recorder's own memory.
    const DecodedRecord d = decodeRecord(encodeRecord(rec), "");
    ASSERT_TRUE(d.ok());
    for (size_t f = 0; f < d.record->frames.size(); ++f) {
        // All events of a frame go in before its step, in recorded order and with the recorded
        // length, just as the live loop did.
        for (const InputEvent& e : d.record->frames[f].events) e.feed(again);
        replayed.step(d.record->frames[f].dt);
        EXPECT_EQ(seen(again), expected[f]) << "frame " << f;
    }
}

}  // namespace
}  // namespace engine
