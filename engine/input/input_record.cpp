#include "engine/input/input_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'L', 'S', 'R', 'U', 'N', 'R', 'E', 'C'};
constexpr size_t kHeader = sizeof kMagic + 2 + 4;
constexpr size_t kChecksum = 8;
// Far above any real run (a day at 240 frames a second), so a damaged count cannot ask for the moon.
constexpr std::uint32_t kMaxFrames = 24u * 3600u * 240u;
constexpr std::uint32_t kMaxCount = 1u << 20;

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
    std::string_view in_;
    size_t pos_ = 0;
};

void writeEvent(Writer& w, const InputEvent& e) {
    w.num(static_cast<std::uint8_t>(e.kind));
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

// Returns false for a kind, key or phase this build does not know.
bool readEvent(Reader& r, InputEvent& e) {
    const auto kind = r.num<std::uint8_t>();
    if (kind > static_cast<std::uint8_t>(InputEvent::Kind::PadAxis)) return false;
    e.kind = static_cast<InputEvent::Kind>(kind);
    auto flag = [&] {
        const auto b = r.num<std::uint8_t>();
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
            if (!(e.value.x >= -1.0f && e.value.x <= 1.0f)) return false;
            break;
    }
    return !r.failed;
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

std::string InputRecord::setting(std::string_view key, std::string_view fallback) const {
    const auto it = settings.find(std::string(key));
    return it == settings.end() ? std::string(fallback) : it->second;
}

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
    body.num(static_cast<std::uint32_t>(record.frames.size()));
    for (const InputFrame& f : record.frames) {
        body.num(f.dt);
        body.num(static_cast<std::uint32_t>(f.events.size()));
        for (const InputEvent& e : f.events) writeEvent(body, e);
    }
    Writer file;
    file.out.append(kMagic, sizeof kMagic);
    file.num(InputRecord::kFormatVersion);
    file.num(static_cast<std::uint32_t>(body.out.size()));
    file.out += body.out;
    file.num(fnv1a(body.out));
    return file.out;
}

DecodedRecord decodeRecord(std::string_view bytes, std::uint32_t compatibility) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a run record");
    Reader head(bytes.substr(sizeof kMagic));
    const auto format = head.num<std::uint16_t>();
    const auto length = head.num<std::uint32_t>();
    if (head.failed) return refuse("the record is cut short");
    if (format == 0) return refuse("the record is damaged (format 0)");
    if (format != InputRecord::kFormatVersion)
        return refuse("the record has format " + std::to_string(format) + ", " +
                      (format > InputRecord::kFormatVersion ? "newer" : "older") + " than this game reads (" +
                      std::to_string(InputRecord::kFormatVersion) + ")");
    if (length > kMaxRecordBytes) return refuse("the record is damaged (its length is beyond any record)");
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
    if (!r.failed && compatibility != 0 && rec.compatibility != compatibility)
        return refuse("the record rides by compatibility " + std::to_string(rec.compatibility) +
                      " (release " + rec.release + "), this game by " + std::to_string(compatibility));
    rec.scene = r.str();
    rec.seed = r.num<std::uint64_t>();
    rec.randomState = r.num<std::uint64_t>();
    rec.sceneryState = r.num<std::uint64_t>();
    const auto settings = r.num<std::uint32_t>();
    if (settings > kMaxCount || !r.fits(settings, 8)) return refuse("the record is damaged (settings)");
    for (std::uint32_t i = 0; i < settings && !r.failed; ++i) {
        std::string k = r.str();
        rec.settings[k] = r.str();
    }
    const auto tracks = r.num<std::uint32_t>();
    if (tracks > kMaxCount || !r.fits(tracks, 8)) return refuse("the record is damaged (tracks)");
    for (std::uint32_t i = 0; i < tracks && !r.failed; ++i) {
        std::vector<float>& values = rec.tracks[r.str()];
        const auto n = r.num<std::uint32_t>();
        if (n > kMaxFrames || !r.fits(n, 4)) return refuse("the record is damaged (track length)");
        values.reserve(n);
        for (std::uint32_t j = 0; j < n && !r.failed; ++j) values.push_back(r.num<float>());
    }
    const auto frames = r.num<std::uint32_t>();
    if (frames > kMaxFrames || !r.fits(frames, 12)) return refuse("the record is damaged (frame count)");
    for (std::uint32_t i = 0; i < frames && !r.failed; ++i) {
        InputFrame f;
        f.dt = r.num<double>();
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
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(path, ec);
        if (ec || !fs::is_symlink(st)) return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return {};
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

std::string mib(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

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

std::string writeRecordFile(const std::filesystem::path& path, const InputRecord& record) {
    if (std::string why = recordTargetProblem(path); !why.empty()) return why;
    const std::string bytes = encodeRecord(record);
    if (bytes.size() > kMaxRecordBytes)
        return "the record of " + path.string() + " would be larger than a record may be (" +
               mib(kMaxRecordBytes) + ")";
    const std::filesystem::path target = followLinks(path);
    // A fresh name of our own beside the target: never a file or a link someone left there.
    std::string tmp = target.string() + ".tmp-XXXXXX";
    Fd out{::mkstemp(tmp.data())};
    if (out.fd < 0) return "cannot write beside " + target.string() + ": " + std::strerror(errno);
    bool ok = ::fchmod(out.fd, 0644) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(out.fd) == 0;
    const int error = errno;
    ::close(out.fd);
    out.fd = -1;
    if (!ok) {
        ::unlink(tmp.c_str());
        return "cannot write " + target.string() + ": " + std::strerror(error);
    }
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
    Fd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) return refuse("cannot open " + path.string() + ": " + std::strerror(errno));
    // What was opened is what was looked at (not swapped for a pipe between the two).
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(path.string() + " is " + kindOf(st.st_mode) + ", not a record file");
    // One byte past the size it claims shows a file that grows as it is read.
    const size_t want = std::min<size_t>(static_cast<size_t>(st.st_size), kMaxRecordBytes) + 1;
    std::string bytes(want, '\0');
    size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(in.fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse("cannot read " + path.string() + ": " + std::strerror(errno));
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

void InputRecorder::begin(InputRecord start) {
    record_ = std::move(start);
    record_.frames.clear();  // the feeds of the frame being prepared are the new record's first
    frameBytes_ = 0;
    recording_ = true;
    full_ = false;
}

void InputRecorder::release() {
    if (keepForFile_) return;
    record_.frames.clear();
    record_.frames.shrink_to_fit();
    pending_.clear();
    pending_.shrink_to_fit();
    recording_ = false;
}

void InputRecorder::endFrame(double dt) {
    if (!recording_) return;
    Writer w;
    for (const InputEvent& e : pending_) writeEvent(w, e);
    const size_t bytes = sizeof(double) + sizeof(std::uint32_t) + w.out.size();
    if (frameBytes_ + bytes > kMaxRecordedFrameBytes) {
        Log::line("The run's record is full (" + mib(kMaxRecordedFrameBytes) + " of frames, " +
                  std::to_string(record_.frames.size()) + " frames): later frames are not recorded");
        full_ = true;
        recording_ = false;
        pending_.clear();
        return;
    }
    frameBytes_ += bytes;
    record_.frames.push_back({dt, std::move(pending_)});
    pending_.clear();
}

}  // namespace engine
