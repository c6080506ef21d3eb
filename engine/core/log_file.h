#pragma once
// The whole log of one running game, written to a file in its data folder.
//
// Each running game owns one slot: lanesplit.log, or lanesplit-2.log ... for a second game running on
// the same folder at the same time (a hidden lock file per slot says which are taken). The previous
// game's file of the slot is kept as <name>.1 when a game starts, and again whenever the file reaches
// its size limit (1 MiB), so a slot keeps at most two files of at most that size.
//
// Lines are handed to a writer thread: the game never waits for the disk, so a slow or failing log
// write cannot hold up a save or a frame. A write that fails is reported once on stderr, and the file
// is then given up for the rest of the run; lines the writer could not keep up with are dropped and
// counted in that report.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class LogFile : public Log::Sink {
public:
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;
    static constexpr int kSlots = 8;

    // Claims the first free slot in `folder` (created when missing) and starts the writer; when no
    // slot can be opened it says so once on stderr and writes nothing.
    explicit LogFile(const std::filesystem::path& folder, std::uintmax_t maxBytes = kMaxBytes);
    ~LogFile() override;  // writes every queued line, then closes

    // The file being written (empty when there is none).
    const std::filesystem::path& path() const { return path_; }
    void write(Log::Kind kind, std::string_view text) override;
    // Waits until every line queued so far is on disk or given up (tests, and before a rotation check).
    void flush();

private:
    void run();
    bool writeOut(const std::string& text, std::string& why);
    bool rotate(std::string& why);
    void fail(const std::string& why);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    int lockFd_ = -1;
    int fd_ = -1;
    std::uintmax_t size_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::vector<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    std::uint64_t dropped_ = 0;
    std::uint64_t queuedCount_ = 0;
    std::uint64_t doneCount_ = 0;
    bool stop_ = false;
    bool failed_ = false;
    std::thread writer_;
};

}  // namespace engine
