/*
 * Stores a run's input as a compact binary record and reads it back. InputRecorder groups events
 * into frames, encodeRecord() turns the record into bytes, and writeRecordFile() puts them on
 * disk; readRecordFile() and decodeRecord() go the other way, and InputEvent::feed() plays an
 * event into an Input. The layout is a header with magic, format and body length, then the body,
 * then a checksum of the body. Writer and Reader carry no field names or tags, so the encoding and
 * decoding code must list the same fields in the same order and widths.
 */
#include "engine/input/input_record.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[8] = {'L', 'S', 'R', 'U', 'N', 'R', 'E', 'C'};
// Magic 8, format 2 and body length 4 make 14 bytes, so a file holds exactly 14 + length + 8
// bytes.
constexpr size_t kHeader = sizeof kMagic + 2 + 4;
constexpr size_t kChecksum = 8;
// Far above any real run (a day at 240 frames a second), so a damaged count cannot ask for the moon.
constexpr std::uint32_t kMaxFrames = 24u * 3600u * 240u;
// Limits the settings, the tracks and the events of one frame to 1048576 each.
constexpr std::uint32_t kMaxCount = 1u << 20;

// The 64-bit FNV-1a hash. The loop variable is unsigned because a signed char of 0x80 or above
// would be sign-extended and change the result.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

class Writer {
public:
    std::string out;
    // Copies the value's own bytes, so the type passed in sets the width in the file. Callers cast
    // to a fixed-width type where the size could differ between platforms.
    template <class T>
    void num(T v) {
        static_assert(std::endian::native == std::endian::little, "the record format is little-endian");
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.append(b, sizeof(T));
    }
    void str(std::string_view s) {
        num(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    // Drops z; Reader::vec2() fills it with 0 again.
    void vec2(glm::vec3 v) {
        num(v.x);
        num(v.y);
    }
};

// Every read checks the bytes left; the first shortfall marks the reader failed and later reads give 0.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool failed = false;
    template <class T>
    T num() {
        T v{};
        // pos_ never passes the end, so the subtraction cannot wrap. Comparing with the bytes
        // left, and not adding to pos_, also avoids an overflow from a huge length.
        if (failed || in_.size() - pos_ < sizeof(T)) {
            failed = true;
            return v;
        }
        std::memcpy(&v, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    std::string str() {
        const auto n = num<std::uint32_t>();
        // The length is checked before the string is built, so a damaged one cannot cause a large
        // allocation.
        if (failed || in_.size() - pos_ < n) {
            failed = true;
            return {};
        }
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    glm::vec3 vec2() {
        const float x = num<float>();
        const float y = num<float>();
        return {x, y, 0.0f};
    }
    // Bytes left over after the last field mean that the contents and the counts disagree.
    bool atEnd() const { return pos_ == in_.size(); }
    // Whether `count` items of at least `bytes` each can still follow: a count that claims more is damage.
    bool fits(std::uint64_t count, std::uint64_t bytes) const { return count * bytes <= in_.size() - pos_; }

private:
    std::string_view in_;
    size_t pos_ = 0;
};

// Writes the kind and then only the fields that kind uses. The shortest event is Focus with 2
// bytes, kind and flag; decodeRecord() relies on that minimum when it checks an event count, so a
// shorter kind would need that check changed.
void writeEvent(Writer& w, const InputEvent& e) {
    w.num(static_cast<std::uint8_t>(e.kind));
    switch (e.kind) {
        case InputEvent::Kind::Key:
            // One byte per key: the number is the key's place in the enum, so inserting or
            // reordering keys changes what existing records mean.
            w.num(static_cast<std::uint8_t>(e.key));
            w.num(static_cast<std::uint8_t>(e.down));
            break;
        case InputEvent::Kind::PointerButton:
            w.num(static_cast<std::uint8_t>(e.down));
            w.vec2(e.value);
            break;
        case InputEvent::Kind::PointerMove:
            w.vec2(e.value);
            break;
        case InputEvent::Kind::Touch:
            w.num(static_cast<std::int64_t>(e.fingerId));
            w.num(static_cast<std::uint8_t>(e.phase));
            w.vec2(e.value);
            break;
        case InputEvent::Kind::Acceleration:
            w.num(e.value.x);
            w.num(e.value.y);
            w.num(e.value.z);
            break;
        case InputEvent::Kind::Focus:
            w.num(static_cast<std::uint8_t>(e.down));
            break;
        case InputEvent::Kind::Screen:
            w.vec2(e.value);
            break;
        case InputEvent::Kind::PadConnected:
            w.num(static_cast<std::int32_t>(e.device));
            w.num(static_cast<std::uint8_t>(e.down));
            break;
        case InputEvent::Kind::PadButton:
            w.num(static_cast<std::int32_t>(e.device));
            w.num(e.control);
            w.num(static_cast<std::uint8_t>(e.down));
            break;
        case InputEvent::Kind::PadAxis:
            w.num(static_cast<std::int32_t>(e.device));
            w.num(e.control);
            w.num(e.value.x);
            break;
    }
}

// Returns false for a kind, key or phase this build does not know.
bool readEvent(Reader& r, InputEvent& e) {
    // If the bytes run out, this gives 0 and the code carries on with zeros; the check of r.failed
    // at the end turns that into a refusal.
    const auto kind = r.num<std::uint8_t>();
    if (kind > static_cast<std::uint8_t>(InputEvent::Kind::PadAxis)) return false;
    e.kind = static_cast<InputEvent::Kind>(kind);
    auto flag = [&] {
        const auto b = r.num<std::uint8_t>();
        // A flag must be exactly 0 or 1. Another value marks the whole reader as failed and does
        // not pass as true.
        if (b > 1) r.failed = true;
        return b == 1;
    };
    switch (e.kind) {
        case InputEvent::Kind::Key: {
            const auto k = r.num<std::uint8_t>();
            if (k > static_cast<std::uint8_t>(Key::F3)) return false;
            e.key = static_cast<Key>(k);
            e.down = flag();
            break;
        }
        case InputEvent::Kind::PointerButton:
            e.down = flag();
            e.value = r.vec2();
            break;
        case InputEvent::Kind::PointerMove:
            e.value = r.vec2();
            break;
        case InputEvent::Kind::Touch: {
            e.fingerId = r.num<std::int64_t>();
            const auto p = r.num<std::uint8_t>();
            if (p > static_cast<std::uint8_t>(TouchPhase::Canceled)) return false;
            e.phase = static_cast<TouchPhase>(p);
            e.value = r.vec2();
            break;
        }
        case InputEvent::Kind::Acceleration:
            e.value.x = r.num<float>();
            e.value.y = r.num<float>();
            e.value.z = r.num<float>();
            break;
        case InputEvent::Kind::Focus:
            e.down = flag();
            break;
        case InputEvent::Kind::Screen:
            e.value = r.vec2();
            // Written as a negated range so that NaN, for which every comparison is false, is
            // refused as well.
            if (!(e.value.x >= 1.0f && e.value.y >= 1.0f && e.value.x <= 65536.0f && e.value.y <= 65536.0f))
                return false;
            break;
        case InputEvent::Kind::PadConnected:
            e.device = r.num<std::int32_t>();
            e.down = flag();
            break;
        case InputEvent::Kind::PadButton:
            e.device = r.num<std::int32_t>();
            e.control = r.num<std::uint8_t>();
            if (e.control >= static_cast<std::uint8_t>(PadButton::Count)) return false;
            e.down = flag();
            break;
        case InputEvent::Kind::PadAxis:
            e.device = r.num<std::int32_t>();
            e.control = r.num<std::uint8_t>();
            if (e.control >= static_cast<std::uint8_t>(PadAxis::Count)) return false;
            e.value.x = r.num<float>();
            // Negated for the same reason: NaN fails the range and is refused.
            if (!(e.value.x >= -1.0f && e.value.x <= 1.0f)) return false;
            break;
    }
    return !r.failed;
}

// Builds a result that carries only the error text; the record in it stays as constructed.
DecodedRecord refuse(std::string why) {
    DecodedRecord d;
    d.error = std::move(why);
    return d;
}

}  // namespace

// Goes through the same feed methods a backend uses, so focus loss and the pointer that follows a
// touch are worked out again from the one recorded event.
void InputEvent::feed(Input& input) const {
    const glm::vec2 p(value.x, value.y);
    switch (kind) {
        case Kind::Key:
            input.feedKey(key, down);
            break;
        case Kind::PointerButton:
            input.feedPointerButton(down, p);
            break;
        case Kind::PointerMove:
            input.feedPointerMove(p);
            break;
        case Kind::Touch:
            input.feedTouch(fingerId, phase, p);
            break;
        case Kind::Acceleration:
            input.feedAcceleration(value);
            break;
        case Kind::Focus:
            input.feedFocus(down);
            break;
        // Input has no feed for a screen size, so this event changes nothing here.
        case Kind::Screen:
            break;
        case Kind::PadConnected:
            input.feedPadConnected(device, down);
            break;
        case Kind::PadButton:
            input.feedPadButton(device, static_cast<PadButton>(control), down);
            break;
        case Kind::PadAxis:
            input.feedPadAxis(device, static_cast<PadAxis>(control), value.x);
            break;
    }
}

// Returns a copy in both cases, so the result does not depend on the record or the fallback
// staying alive.
std::string InputRecord::setting(std::string_view key, std::string_view fallback) const {
    const auto it = settings.find(std::string(key));
    return it == settings.end() ? std::string(fallback) : it->second;
}

std::string encodeRecord(const InputRecord& record) {
    // The body is built first because the header needs its length and the trailer its checksum.
    Writer body;
    body.str(record.gameVersion);
    body.num(static_cast<std::uint64_t>(record.seed));
    body.num(static_cast<std::uint32_t>(record.settings.size()));
    for (const auto& [k, v] : record.settings) {
        body.str(k);
        body.str(v);
    }
    body.num(static_cast<std::uint32_t>(record.tracks.size()));
    for (const auto& [name, values] : record.tracks) {
        body.str(name);
        body.num(static_cast<std::uint32_t>(values.size()));
        for (float v : values) body.num(v);
    }
    body.num(static_cast<std::uint32_t>(record.frames.size()));
    for (const InputFrame& f : record.frames) {
        body.num(f.dt);
        body.num(static_cast<std::uint32_t>(f.events.size()));
        for (const InputEvent& e : f.events) writeEvent(body, e);
    }
    Writer file;
    file.out.append(kMagic, sizeof kMagic);
    // decodeRecord() reads the format as 16 bits and num() writes as many bytes as the type has,
    // so kFormatVersion must stay a 16-bit value.
    file.num(InputRecord::kFormatVersion);
    file.num(static_cast<std::uint32_t>(body.out.size()));
    file.out += body.out;
    file.num(fnv1a(body.out));
    return file.out;
}

// Checks from the outside in: magic, format, exact size and checksum come before any field is
// parsed, so a cut or altered file gets a fitting message. Any failure returns through refuse(),
// never with a partly filled record.
DecodedRecord decodeRecord(std::string_view bytes, std::string_view gameVersion) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a run record");
    Reader head(bytes.substr(sizeof kMagic));
    const auto format = head.num<std::uint16_t>();
    const auto length = head.num<std::uint32_t>();
    // Passing this means at least kHeader bytes are present, which keeps the subtractions below
    // from wrapping.
    if (head.failed) return refuse("the record is cut short");
    // Formats from 1 up to the current one go through the same parsing below, so a change of
    // layout needs a branch on format.
    if (format > InputRecord::kFormatVersion)
        return refuse("the record has format " + std::to_string(format) + ", newer than this game reads (" +
                      std::to_string(InputRecord::kFormatVersion) + ")");
    if (format == 0) return refuse("the record is damaged (format 0)");
    // With a length of 100 the file must have 122 bytes: 121 is cut short and 123 has bytes after
    // its end.
    if (bytes.size() - kHeader < static_cast<size_t>(length) + kChecksum)
        return refuse("the record is cut short");
    if (bytes.size() - kHeader > static_cast<size_t>(length) + kChecksum)
        return refuse("the record is damaged (bytes after its end)");
    const std::string_view body = bytes.substr(kHeader, length);
    Reader tail(bytes.substr(kHeader + length));
    if (tail.num<std::uint64_t>() != fnv1a(body)) return refuse("the record is damaged (checksum mismatch)");

    Reader r(body);
    InputRecord rec;
    rec.gameVersion = r.str();
    // An empty gameVersion skips the comparison. A failed read is left to the final check, so a
    // damaged body is not reported as another version.
    if (!r.failed && !gameVersion.empty() && rec.gameVersion != gameVersion)
        return refuse("the record was made with game version " + rec.gameVersion + ", this is " +
                      std::string(gameVersion));
    rec.seed = r.num<std::uint64_t>();
    const auto settings = r.num<std::uint32_t>();
    if (settings > kMaxCount) return refuse("the record is damaged (settings)");
    for (std::uint32_t i = 0; i < settings && !r.failed; ++i) {
        // The key needs its own statement: in an assignment C++17 evaluates the right side first,
        // so reading both in one line would swap key and value.
        std::string k = r.str();
        rec.settings[k] = r.str();
    }
    const auto tracks = r.num<std::uint32_t>();
    if (tracks > kMaxCount) return refuse("the record is damaged (tracks)");
    for (std::uint32_t i = 0; i < tracks && !r.failed; ++i) {
        std::vector<float>& values = rec.tracks[r.str()];
        const auto n = r.num<std::uint32_t>();
        // A float takes 4 bytes, so a count of 1000 needs 4000 bytes still unread. Checking this
        // before reserve() ties the allocation to the real size of the input.
        if (n > kMaxFrames || !r.fits(n, 4)) return refuse("the record is damaged (track length)");
        values.reserve(n);
        for (std::uint32_t j = 0; j < n && !r.failed; ++j) values.push_back(r.num<float>());
    }
    const auto frames = r.num<std::uint32_t>();
    // A frame takes at least 12 bytes: 8 for dt and 4 for its event count.
    if (frames > kMaxFrames || !r.fits(frames, 12)) return refuse("the record is damaged (frame count)");
    for (std::uint32_t i = 0; i < frames && !r.failed; ++i) {
        InputFrame f;
        f.dt = r.num<double>();
        // A frame time must lie between 0 and 1; the negated form refuses NaN too.
        if (!(f.dt >= 0.0 && f.dt <= 1.0))
            return refuse("the record is damaged (frame " + std::to_string(i) + ")");
        const auto n = r.num<std::uint32_t>();
        if (n > kMaxCount || !r.fits(n, 2))
            return refuse("the record is damaged (frame " + std::to_string(i) + ")");
        // The events are default-constructed first, so fields that a kind does not store keep
        // their defaults.
        f.events.resize(r.failed ? 0 : n);
        for (InputEvent& e : f.events)
            if (!readEvent(r, e)) return refuse("the record is damaged (frame " + std::to_string(i) + ")");
        rec.frames.push_back(std::move(f));
    }
    // Collects the failures that only ended a loop early, and a body with bytes that no field
    // used.
    if (r.failed || !r.atEnd()) return refuse("the record is damaged (its contents do not add up)");
    DecodedRecord d;
    d.record = std::move(rec);
    return d;
}

// Writes a neighbour file, run.rec.tmp for run.rec, and renames it over the target, so a failed
// write leaves the old record as it was. Returns an empty string on success and a message
// otherwise.
std::string writeRecordFile(const std::filesystem::path& path, const InputRecord& record) {
    const std::string bytes = encodeRecord(record);
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + tmp.string();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the check below and not
        // unnoticed in the destructor. The enclosing block then closes the file before the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            // The error_code overload does not throw; if the removal fails too, the message about
            // the write is still returned.
            std::filesystem::remove(tmp, ec);
            return "cannot write " + tmp.string();
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return "cannot replace " + path.string();
    }
    return {};
}

DecodedRecord readRecordFile(const std::filesystem::path& path, std::string_view gameVersion) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot open " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedRecord d = decodeRecord(bytes, gameVersion);
    // Only the file name goes in front of the message, not the whole path.
    if (!d.ok()) d.error = path.filename().string() + ": " + d.error;
    return d;
}

void InputRecorder::endFrame(double dt) {
    // Takes the events added since the last call as one frame. A frame without events is stored as
    // well, so its dt is kept and the frame count stays right.
    record_.frames.push_back({dt, std::move(pending_)});
    // A moved-from vector has unspecified contents, so it is cleared before the next frame's
    // events arrive.
    pending_.clear();
}

}  // namespace engine
