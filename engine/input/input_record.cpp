/*
 * Turns a run of input into a checksummed binary file and back, and packs the run in memory while
 * it is being recorded. endFrame() folds the pending events of a frame into bytes_, snapshot()
 * unpacks them into an InputRecord, and writeRecordFile() encodes that and puts it in place by a
 * rename. Reading goes through readRecordFile() and decodeRecord(), after which InputEvent::feed()
 * replays single events into an Input. The file form and the memory form share one pair of event
 * body functions, so a change to an event's layout reaches both. Failures come back as text: an
 * empty string, or a record without an error, means success.
 */
#include "engine/input/input_record.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <deque>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'L', 'S', 'R', 'U', 'N', 'R', 'E', 'C'};
// 8 + 2 + 4 = 14 bytes: the magic, a 16-bit format and the 32-bit length of the body.
constexpr size_t kHeader = sizeof kMagic + 2 + 4;
constexpr size_t kChecksum = 8;
// Far above any real run (a day at 240 frames a second), so a damaged count cannot ask for the moon.
constexpr std::uint32_t kMaxFrames = 24u * 3600u * 240u;
// Bounds the settings, the tracks, the held events and the events of one frame: 1,048,576 of each.
constexpr std::uint32_t kMaxCount = 1u << 20;

// 64-bit FNV-1a. The loop variable is unsigned because a signed char above 0x7f would be
// sign-extended and change the upper bits of the hash.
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
    // The argument's type decides how many bytes are written, so callers cast to a fixed-width
    // type wherever the layout depends on it.
    template <class T>
    void num(T v) {
        static_assert(std::endian::native == std::endian::little, "the record format is little-endian");
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.append(b, sizeof(T));
    }
    void str(std::string_view s) {
        // The length goes first as four bytes, so "abc" takes 7 bytes and an empty string 4.
        num(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    // Takes the event's three-part value and drops z; the readers put 0 back.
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
        // pos_ does not pass the end, so the subtraction cannot wrap. A failed read leaves pos_
        // where it was.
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
    bool atEnd() const { return pos_ == in_.size(); }
    // Whether `count` items of at least `bytes` each can still follow: a count that claims more is damage.
    bool fits(std::uint64_t count, std::uint64_t bytes) const { return count * bytes <= in_.size() - pos_; }

private:
    // A view of the caller's bytes, which must outlive the reader.
    std::string_view in_;
    size_t pos_ = 0;
};

// What follows an event's kind byte, for the file's writer and the recorder's own.
template <class W>
void writeEventBody(W& w, const InputEvent& e) {
    // Field order and widths here must match readEventBody() case by case. The kind byte is the
    // caller's job, since the compact form can merge it with the key.
    switch (e.kind) {
        case InputEvent::Kind::Key:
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

void writeEvent(Writer& w, const InputEvent& e) {
    w.num(static_cast<std::uint8_t>(e.kind));
    writeEventBody(w, e);
}

// Reads what follows the kind byte (e.kind is set). Returns false for a key or phase this build does
// not know.
template <class R>
bool readEventBody(R& r, InputEvent& e) {
    // A flag byte must be 0 or 1. Another value marks the reader failed, and the return at the end
    // of the function reports it.
    auto flag = [&] {
        const auto b = r.template num<std::uint8_t>();
        if (b > 1) r.failed = true;
        return b == 1;
    };
    switch (e.kind) {
        case InputEvent::Kind::Key: {
            const auto k = r.template num<std::uint8_t>();
            // F3 is the last Key, so this bound has to move when a key is added at the end of the
            // enum.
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
            e.fingerId = r.template num<std::int64_t>();
            const auto p = r.template num<std::uint8_t>();
            if (p > static_cast<std::uint8_t>(TouchPhase::Canceled)) return false;
            e.phase = static_cast<TouchPhase>(p);
            e.value = r.vec2();
            break;
        }
        case InputEvent::Kind::Acceleration:
            e.value.x = r.template num<float>();
            e.value.y = r.template num<float>();
            e.value.z = r.template num<float>();
            break;
        case InputEvent::Kind::Focus:
            e.down = flag();
            break;
        case InputEvent::Kind::Screen:
            e.value = r.vec2();
            // Written as a negated range so that a NaN, which fails each comparison, is refused
            // too.
            if (!(e.value.x >= 1.0f && e.value.y >= 1.0f && e.value.x <= 65536.0f && e.value.y <= 65536.0f))
                return false;
            break;
        case InputEvent::Kind::PadConnected:
            e.device = r.template num<std::int32_t>();
            e.down = flag();
            break;
        case InputEvent::Kind::PadButton:
            e.device = r.template num<std::int32_t>();
            e.control = r.template num<std::uint8_t>();
            if (e.control >= static_cast<std::uint8_t>(PadButton::Count)) return false;
            e.down = flag();
            break;
        case InputEvent::Kind::PadAxis:
            e.device = r.template num<std::int32_t>();
            e.control = r.template num<std::uint8_t>();
            if (e.control >= static_cast<std::uint8_t>(PadAxis::Count)) return false;
            e.value.x = r.template num<float>();
            // The same negated form: a NaN axis value is refused along with those outside -1 to 1.
            if (!(e.value.x >= -1.0f && e.value.x <= 1.0f)) return false;
            break;
    }
    // Catches short input and bad flags, which mark the reader instead of returning at once.
    return !r.failed;
}

// Returns false for a kind, key or phase this build does not know.
bool readEvent(Reader& r, InputEvent& e) {
    const auto kind = r.num<std::uint8_t>();
    // PadAxis is taken as the highest kind; a kind added after it needs this bound raised and a
    // case in both body functions.
    if (kind > static_cast<std::uint8_t>(InputEvent::Kind::PadAxis)) return false;
    e.kind = static_cast<InputEvent::Kind>(kind);
    return readEventBody(r, e);
}

// The recorder's own form of its frames, kept in memory while a race lasts: a frame without events
// and of the last frame's length costs nothing but a count, a key event one byte. Each entry: one
// byte (low 3 bits: its event count, 7 = a varint follows; bit 3: a new frame length, an f64, follows;
// high 4 bits: quiet frames before it, 15 = a varint follows), then its events (a key's one byte, or
// a kind byte and the file's body of the event).
class ByteSink {
public:
    // Appends to the caller's deque, which grows by blocks, so a long run does not have to move
    // what it already holds.
    explicit ByteSink(std::deque<std::uint8_t>& out) : out_(out) {}
    template <class T>
    void num(T v) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.insert(out_.end(), b, b + sizeof(T));
    }
    void vec2(glm::vec3 v) {
        num(v.x);
        num(v.y);
    }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and values below 128 take one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(v));
    }

private:
    std::deque<std::uint8_t>& out_;
};

class ByteSource {
public:
    explicit ByteSource(const std::deque<std::uint8_t>& in) : in_(in) {}
    bool failed = false;
    template <class T>
    T num() {
        T v{};
        if (failed || in_.size() - pos_ < sizeof(T)) {
            failed = true;
            return v;
        }
        std::uint8_t b[sizeof(T)];
        // Byte by byte, because a deque's storage is not one contiguous block that a single memcpy
        // could read.
        for (size_t i = 0; i < sizeof(T); ++i) b[i] = in_[pos_ + i];
        std::memcpy(&v, b, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    glm::vec3 vec2() {
        const float x = num<float>();
        const float y = num<float>();
        return {x, y, 0.0f};
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes at most, enough for 64 bits. At the end of the data num() gives 0, whose top
        // bit is clear, so the loop stops there too.
        for (int shift = 0; shift < 64; shift += 7) {
            const auto b = num<std::uint8_t>();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        return v;
    }
    bool atEnd() const { return pos_ >= in_.size(); }

private:
    const std::deque<std::uint8_t>& in_;
    size_t pos_ = 0;
};

// A key event, nearly all of a race's feeds, is one byte: bit 7 set, bit 6 its down, the key below.
constexpr std::uint8_t kCompactKey = 0x80, kCompactDown = 0x40, kCompactKeys = 0x40;

// Pressing Key::A, value 1, gives 0x80 | 0x40 | 1 = 0xC1, and releasing it gives 0x81. Keys from
// 64 up do not fit beside the two flag bits and use the long form.
void writeCompactEvent(ByteSink& w, const InputEvent& e) {
    const auto key = static_cast<std::uint8_t>(e.key);
    if (e.kind == InputEvent::Kind::Key && key < kCompactKeys) {
        w.num(static_cast<std::uint8_t>(kCompactKey | (e.down ? kCompactDown : 0) | key));
        return;
    }
    // Kind values are below 0x80, so bit 7 alone tells the two forms apart when reading.
    w.num(static_cast<std::uint8_t>(e.kind));
    writeEventBody(w, e);
}

bool readCompactEvent(ByteSource& r, InputEvent& e) {
    const auto first = r.num<std::uint8_t>();
    if (first & kCompactKey) {
        e.kind = InputEvent::Kind::Key;
        e.down = (first & kCompactDown) != 0;
        // The mask 0x3F strips both flag bits and leaves the key: 0xC1 gives 1 again.
        e.key = static_cast<Key>(first & (kCompactKeys - 1));
        return !r.failed;
    }
    e.kind = static_cast<InputEvent::Kind>(first);
    return readEventBody(r, e);
}

DecodedRecord refuse(std::string why) {
    DecodedRecord d;
    d.error = std::move(why);
    return d;
}

}  // namespace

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
        // Has no counterpart in Input, so feeding it changes nothing there.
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

// The fallback stands in for a missing key; a key stored with an empty value returns that empty
// value.
std::string InputRecord::setting(std::string_view key, std::string_view fallback) const {
    const auto it = settings.find(std::string(key));
    return it == settings.end() ? std::string(fallback) : it->second;
}

// The body is built first because the header needs its length and the trailer its checksum. The
// order of the fields is the format: decodeRecord() reads them in the same sequence, with nothing
// in the bytes to name them.
std::string encodeRecord(const InputRecord& record) {
    Writer body;
    body.str(record.release);
    body.num(record.compatibility);
    body.str(record.scene);
    body.num(static_cast<std::uint64_t>(record.seed));
    body.num(record.randomState);
    body.num(record.sceneryState);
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
    body.num(static_cast<std::uint8_t>(record.lastPress));
    body.num(static_cast<std::uint32_t>(record.held.size()));
    for (const InputEvent& e : record.held) writeEvent(body, e);
    body.num(static_cast<std::uint32_t>(record.frames.size()));
    for (const InputFrame& f : record.frames) {
        // A frame is at least 12 bytes, 8 for dt and 4 for the count, which is the minimum
        // decodeRecord() uses to check the frame count.
        body.num(f.dt);
        body.num(static_cast<std::uint32_t>(f.events.size()));
        for (const InputEvent& e : f.events) writeEvent(body, e);
    }
    Writer file;
    file.out.append(kMagic, sizeof kMagic);
    // Written at the width of the constant's own type, which must be two bytes to match kHeader
    // and the reader.
    file.num(InputRecord::kFormatVersion);
    file.num(static_cast<std::uint32_t>(body.out.size()));
    file.out += body.out;
    // Covers the body alone; the header's fields are checked one by one when decoding.
    file.num(fnv1a(body.out));
    return file.out;
}

// Checks from the outside in: magic, format, length, checksum, then the contents, so a message
// names the first thing that is wrong. A compatibility of 0 accepts a record of any compatibility.
DecodedRecord decodeRecord(std::string_view bytes, std::uint32_t compatibility) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a run record");
    Reader head(bytes.substr(sizeof kMagic));
    const auto format = head.num<std::uint16_t>();
    const auto length = head.num<std::uint32_t>();
    if (head.failed) return refuse("the record is cut short");
    // Handled apart from other formats, since the comparison below would report 0 as an older one.
    if (format == 0) return refuse("the record is damaged (format 0)");
    if (format != InputRecord::kFormatVersion)
        return refuse("the record has format " + std::to_string(format) + ", " +
                      (format > InputRecord::kFormatVersion ? "newer" : "older") + " than this game reads (" +
                      std::to_string(InputRecord::kFormatVersion) + ")");
    if (length > kMaxRecordBytes) return refuse("the record is damaged (its length is beyond any record)");
    // The header reads succeeded, so there are at least 14 bytes and the subtraction cannot wrap.
    // A body of 100 bytes needs a total of exactly 14 + 100 + 8 = 122; less is cut short and more
    // is damage.
    if (bytes.size() - kHeader < static_cast<size_t>(length) + kChecksum)
        return refuse("the record is cut short");
    if (bytes.size() - kHeader > static_cast<size_t>(length) + kChecksum)
        return refuse("the record is damaged (bytes after its end)");
    const std::string_view body = bytes.substr(kHeader, length);
    Reader tail(bytes.substr(kHeader + length));
    if (tail.num<std::uint64_t>() != fnv1a(body)) return refuse("the record is damaged (checksum mismatch)");

    Reader r(body);
    InputRecord rec;
    rec.release = r.str();
    rec.compatibility = r.num<std::uint32_t>();
    // Tested as soon as the number is read, so a record from a different compatibility gets this
    // message and not one about its contents.
    if (!r.failed && compatibility != 0 && rec.compatibility != compatibility)
        return refuse("the record rides by compatibility " + std::to_string(rec.compatibility) +
                      " (release " + rec.release + "), this game by " + std::to_string(compatibility));
    rec.scene = r.str();
    rec.seed = r.num<std::uint64_t>();
    rec.randomState = r.num<std::uint64_t>();
    rec.sceneryState = r.num<std::uint64_t>();
    const auto settings = r.num<std::uint32_t>();
    // A setting takes at least 8 bytes, two empty strings with their 4-byte lengths. The count is
    // thus bounded by the bytes left before the loop starts.
    if (settings > kMaxCount || !r.fits(settings, 8)) return refuse("the record is damaged (settings)");
    for (std::uint32_t i = 0; i < settings && !r.failed; ++i) {
        std::string k = r.str();
        rec.settings[k] = r.str();
    }
    const auto tracks = r.num<std::uint32_t>();
    // Again 8 bytes at least: a 4-byte name length and a 4-byte value count.
    if (tracks > kMaxCount || !r.fits(tracks, 8)) return refuse("the record is damaged (tracks)");
    for (std::uint32_t i = 0; i < tracks && !r.failed; ++i) {
        std::vector<float>& values = rec.tracks[r.str()];
        const auto n = r.num<std::uint32_t>();
        if (n > kMaxFrames || !r.fits(n, 4)) return refuse("the record is damaged (track length)");
        // The reservation cannot exceed what the input holds, because n values of 4 bytes were
        // just shown to fit.
        values.reserve(n);
        for (std::uint32_t j = 0; j < n && !r.failed; ++j) values.push_back(r.num<float>());
    }
    const auto lastPress = r.num<std::uint8_t>();
    if (lastPress > static_cast<std::uint8_t>(InputKind::Pad))
        return refuse("the record is damaged (held input)");
    rec.lastPress = static_cast<InputKind>(lastPress);
    const auto held = r.num<std::uint32_t>();
    // The smallest event is 2 bytes, a kind and a single flag, as for Focus. This keeps the resize
    // below in proportion to the input.
    if (held > kMaxCount || !r.fits(held, 2)) return refuse("the record is damaged (held input)");
    rec.held.resize(r.failed ? 0 : held);
    for (InputEvent& e : rec.held)
        if (!readEvent(r, e) || e.kind == InputEvent::Kind::Screen)
            return refuse("the record is damaged (held input)");
    const auto frames = r.num<std::uint32_t>();
    if (frames > kMaxFrames || !r.fits(frames, 12)) return refuse("the record is damaged (frame count)");
    for (std::uint32_t i = 0; i < frames && !r.failed; ++i) {
        InputFrame f;
        f.dt = r.num<double>();
        // Refuses negative lengths, those above 1 and NaN, and also stops a short read from
        // passing as a frame only when its zero is followed by good data; the reader's failed flag
        // covers that case at the end.
        if (!(f.dt >= 0.0 && f.dt <= 1.0))
            return refuse("the record is damaged (frame " + std::to_string(i) + ")");
        const auto n = r.num<std::uint32_t>();
        if (n > kMaxCount || !r.fits(n, 2))
            return refuse("the record is damaged (frame " + std::to_string(i) + ")");
        f.events.resize(r.failed ? 0 : n);
        for (InputEvent& e : f.events)
            if (!readEvent(r, e)) return refuse("the record is damaged (frame " + std::to_string(i) + ")");
        rec.frames.push_back(std::move(f));
    }
    // The loops stop quietly when the reader fails, so this is where that is reported. Bytes left
    // over mean that the counts and the contents disagree.
    if (r.failed || !r.atEnd()) return refuse("the record is damaged (its contents do not add up)");
    DecodedRecord d;
    d.record = std::move(rec);
    return d;
}

namespace {

// Follows symbolic links (relative ones from their own folder) to the path they end at, which may not
// exist yet. Empty when the chain loops or can't be read.
std::filesystem::path followLinks(std::filesystem::path path) {
    namespace fs = std::filesystem;
    // The hop limit is what ends a loop of links; a chain still unresolved after 40 steps gives an
    // empty path.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(path, ec);
        // A path that is missing or cannot be examined is returned as it stands, so a link to a
        // file not yet made gives that file's name.
        if (ec || !fs::is_symlink(st)) return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return {};
        // A relative target starts at the link's own folder: /a/b pointing to c/d leads to /a/c/d.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {};
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Rounds down to whole MiB, so 1.5 MiB reads as 1.
std::string mib(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// Owns an open descriptor and closes it on every return path. -1 means it owns none, and a copy
// would close the same descriptor twice.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Returns an empty string when the target is a regular file or does not exist yet, otherwise the
// reason. It opens and creates nothing, so write permission is not tested here.
std::string recordTargetProblem(const std::filesystem::path& path) {
    const std::filesystem::path target = followLinks(path);
    if (target.empty()) return path.string() + " is a symbolic link that leads nowhere (a loop)";
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        // A new name (its folder may still be made by the run) is fine.
        if (errno != ENOENT) return "cannot write " + path.string() + ": " + std::strerror(errno);
        return {};
    }
    if (!S_ISREG(st.st_mode)) return path.string() + " is " + kindOf(st.st_mode) + ", not a record file";
    return {};
}

// Writes a complete temporary file and then renames it over the target, so an earlier record stays
// whole if a step before the rename fails. Returns an empty string on success.
std::string writeRecordFile(const std::filesystem::path& path, const InputRecord& record) {
    if (std::string why = recordTargetProblem(path); !why.empty()) return why;
    const std::string bytes = encodeRecord(record);
    if (bytes.size() > kMaxRecordBytes)
        return "the record of " + path.string() + " would be larger than a record may be (" +
               mib(kMaxRecordBytes) + ")";
    // Renaming onto the link itself would replace the link; going through its target keeps the
    // link and updates the file behind it.
    const std::filesystem::path target = followLinks(path);
    // A fresh name of our own beside the target: never a file or a link someone left there.
    std::string tmp = target.string() + ".tmp-XXXXXX";
    // mkstemp creates the file and writes the chosen name over the X's in tmp, which the unlink
    // and rename calls below rely on.
    Fd out{::mkstemp(tmp.data())};
    if (out.fd < 0) return "cannot write beside " + target.string() + ": " + std::strerror(errno);
    // mkstemp makes the file readable by its owner alone; this opens it for reading by others,
    // whatever the umask.
    bool ok = ::fchmod(out.fd, 0644) == 0;
    // A write may take just part of the data, so done advances by what was accepted. An
    // interrupted call is tried again, and a result of 0 counts as failure, which keeps the loop
    // from spinning.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that after a crash the final name does not stand for data that
    // had not reached the disk.
    ok = ok && ::fsync(out.fd) == 0;
    // Saved now because close and unlink can overwrite errno before the message is built.
    const int error = errno;
    ::close(out.fd);
    // Tells the destructor that the descriptor is already closed; a second close could hit an
    // unrelated file that got the same number.
    out.fd = -1;
    if (!ok) {
        ::unlink(tmp.c_str());
        return "cannot write " + target.string() + ": " + std::strerror(error);
    }
    // The temporary file is in the target's folder, so this stays within one file system and
    // replaces the old file in a single step.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(tmp.c_str());
        return "cannot replace " + target.string() + ": " + std::strerror(renameError);
    }
    return {};
}

DecodedRecord readRecordFile(const std::filesystem::path& path, std::uint32_t compatibility) {
    const std::string name = path.filename().string();
    struct stat st {};
    // Looked at before it is opened: a pipe or a device would block the open or never end.
    if (::stat(path.c_str(), &st) != 0)
        return refuse("cannot open " + path.string() + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(path.string() + " is " + kindOf(st.st_mode) + ", not a record file");
    if (static_cast<std::uint64_t>(st.st_size) > kMaxRecordBytes)
        return refuse(name + ": larger than a record may be (" + mib(kMaxRecordBytes) + ")");
    // O_NONBLOCK keeps the open from waiting if the name has become a pipe since the stat above.
    Fd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) return refuse("cannot open " + path.string() + ": " + std::strerror(errno));
    // What was opened is what was looked at (not swapped for a pipe between the two).
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(path.string() + " is " + kindOf(st.st_mode) + ", not a record file");
    // One byte past the size it claims shows a file that grows as it is read.
    const size_t want = std::min<size_t>(static_cast<size_t>(st.st_size), kMaxRecordBytes) + 1;
    // For a file of 100 bytes this asks for 101. If the extra byte arrives, it stays in the data
    // and decodeRecord() refuses it as bytes after the end.
    std::string bytes(want, '\0');
    size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(in.fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse("cannot read " + path.string() + ": " + std::strerror(errno));
        // End of file. A file that shrank since the check is cut to what was read, and the decoder
        // then judges it.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > kMaxRecordBytes)
        return refuse(name + ": larger than a record may be (" + mib(kMaxRecordBytes) + ")");
    bytes.resize(got);
    DecodedRecord d = decodeRecord(bytes, compatibility);
    if (!d.ok()) d.error = name + ": " + d.error;
    return d;
}

// Starts a new record from the given state and drops frames it may carry. pending_ is left alone
// on purpose.
void InputRecorder::begin(InputRecord start) {
    start_ = std::move(start);
    start_.frames.clear();  // the feeds of the frame being prepared are the new record's first
    bytes_.clear();
    frames_ = 0;
    quiet_ = 0;
    // Makes the first frame write its length, since there is no earlier one to compare with.
    haveDt_ = false;
    frameBytes_ = 0;
    recording_ = true;
    full_ = false;
}

// Gives up the recorded frames and their memory, and stops recording. It does nothing while the
// record is kept for a file.
void InputRecorder::release() {
    if (keepForFile_) return;
    start_.frames.clear();
    // Swapping with an empty deque frees the blocks at once, while clear() may hold on to some.
    std::deque<std::uint8_t>().swap(bytes_);
    frames_ = 0;
    quiet_ = 0;
    haveDt_ = false;
    pending_.clear();
    pending_.shrink_to_fit();
    recording_ = false;
#ifdef __GLIBC__
    // A long race's copy (made at the crash) went in many small blocks: give their pages back.
    malloc_trim(0);
#endif
}

// Closes a frame: its pending events are measured, then either packed with its length or folded
// into the count of quiet frames.
void InputRecorder::endFrame(double dt) {
    if (!recording_) {
        pending_.clear();
        return;
    }
    Writer w;
    for (const InputEvent& e : pending_) writeEvent(w, e);
    // The limit counts the size in the file's form, not the smaller packed one. A frame with one
    // key event counts 8 + 4 + 3 = 15 bytes, and a quiet frame counts 12 although it adds nothing
    // to bytes_.
    const size_t bytes = sizeof(double) + sizeof(std::uint32_t) + w.out.size();
    if (frameBytes_ + bytes > kMaxRecordedFrameBytes) {
        Log::warning("The run's record is full (" + mib(kMaxRecordedFrameBytes) + " of frames, " +
                     std::to_string(frames_) + " frames): later frames are not recorded");
        full_ = true;
        // What was recorded up to here stays for snapshot(); later frames take the early return at
        // the top.
        recording_ = false;
        pending_.clear();
        return;
    }
    frameBytes_ += bytes;
    ++frames_;
    // The lengths are compared exactly, so a replay gets back the same dt and not a near one.
    if (pending_.empty() && haveDt_ && dt == lastDt_) {
        ++quiet_;
        return;
    }
    putEntry(dt);
    pending_.clear();
}

// Writes one entry and absorbs the quiet frames before it. Three quiet frames, then one event at
// the same length, give the byte 1 | 3 << 4 = 0x31.
void InputRecorder::putEntry(double dt) {
    ByteSink out(bytes_);
    const bool newDt = !haveDt_ || dt != lastDt_;
    const size_t n = pending_.size();
    out.num(
        static_cast<std::uint8_t>((n < 7 ? n : 7) | (newDt ? 0x08 : 0) | ((quiet_ < 15 ? quiet_ : 15) << 4)));
    // The varint holds the full count, not the excess over 15. Exactly 15 needs it too, because 15
    // in the head byte is the marker; 7 works likewise for events.
    if (quiet_ >= 15) out.varint(quiet_);
    if (n >= 7) out.varint(n);
    if (newDt) out.num(dt);
    for (const InputEvent& e : pending_) writeCompactEvent(out, e);
    quiet_ = 0;
    lastDt_ = dt;
    haveDt_ = true;
}

// Rebuilds the plain frames from the packed bytes without changing the recorder, so it can be
// called while recording goes on.
InputRecord InputRecorder::snapshot() const {
    InputRecord r = start_;
    ByteSource in(bytes_);
    double dt = 0.0;
    while (!in.atEnd() && !in.failed) {
        const auto head = in.num<std::uint8_t>();
        std::uint64_t quiet = head >> 4;
        if (quiet == 15) quiet = in.varint();
        std::uint64_t n = head & 0x07;
        if (n == 7) n = in.varint();
        // These frames came before the entry and had the old length, so they are added before a
        // new dt is read. The first entry has none, so the initial 0.0 is not used for a frame.
        for (std::uint64_t i = 0; i < quiet; ++i) r.frames.push_back({dt, {}});
        if (head & 0x08) dt = in.num<double>();
        InputFrame f{dt, std::vector<InputEvent>(static_cast<size_t>(n))};
        for (InputEvent& e : f.events) readCompactEvent(in, e);
        r.frames.push_back(std::move(f));
    }
    // Quiet frames since the last entry exist just as a count until another entry is written;
    // without this the end of the run would be missing.
    for (std::uint64_t i = 0; i < quiet_; ++i) r.frames.push_back({dt, {}});
    return r;
}

}  // namespace engine
