/*
 * Writes log lines to a file through a queue and one writer thread. The constructor claims a slot
 * by locking its lock file, moves a non-empty earlier log aside, opens a fresh one and starts the
 * thread. Callers append to the queue under the mutex; the thread takes the whole queue at once
 * and writes it unlocked, rotating at the size limit. The first failure sets failed_, after which
 * new lines are ignored. Destruction lets the thread drain the queue before the files are closed.
 */
#include "engine/core/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Lines waiting beyond this are dropped: a stalled disk must not grow the game's memory.
constexpr std::size_t kMaxQueuedBytes = 4u << 20;

std::string slotName(int slot) {
    return slot == 1 ? "lanesplit.log" : "lanesplit-" + std::to_string(slot) + ".log";
}

std::filesystem::path keptName(const std::filesystem::path& p) {
    return std::filesystem::path(p.string() + ".1");
}

// Moves a finished log to its kept name. The older kept one goes first: renaming onto an existing file
// makes ext4 write the moved file out to disk before the rename, half a millisecond of every start.
void keep(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(keptName(p), ec);
    std::filesystem::rename(p, keptName(p), ec);
}

int openFresh(const std::filesystem::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& folder, std::uintmax_t maxBytes) : maxBytes_(maxBytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string why = "no free slot";
    for (int slot = 1; slot <= kSlots && fd_ < 0; ++slot) {
        const std::filesystem::path lock = folder / ("." + slotName(slot) + ".lock");
        const int lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lockFd < 0) {
            why = std::strerror(errno);
            break;  // the folder cannot be written: no other slot can be either
        }
        // The lock belongs to the open descriptor, so the system drops it when the process ends,
        // even after a crash; a leftover lock file does not block the slot. LOCK_NB makes a taken
        // slot fail at once instead of waiting.
        if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFd);
            continue;  // another running game's slot
        }
        const std::filesystem::path p = folder / slotName(slot);
        // The slot's last game is kept beside the new one.
        if (std::filesystem::file_size(p, ec) > 0 && !ec) keep(p);
        fd_ = openFresh(p);
        if (fd_ < 0) {
            why = std::strerror(errno);
            ::close(lockFd);
            break;
        }
        // Kept open for the object's lifetime, since closing it would release the slot.
        lockFd_ = lockFd;
        path_ = p;
    }
    if (fd_ < 0) {
        std::fprintf(stderr, "lanesplit: no log file in %s (%s); the log goes on without it\n",
                     folder.c_str(), why.c_str());
        failed_ = true;
        return;
    }
    // Started last: the thread uses fd_ and path_ without the mutex, so both must be set before it
    // runs.
    writer_ = std::thread([this] { run(); });
}

LogFile::~LogFile() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The join comes before the closes because the writer may still be using fd_, or replacing it
    // in a rotation.
    if (writer_.joinable()) writer_.join();
    if (fd_ >= 0) ::close(fd_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

void LogFile::write(Log::Kind, std::string_view text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (failed_) return;
        if (queuedBytes_ + text.size() > kMaxQueuedBytes) {
            ++dropped_;
            return;
        }
        queue_.emplace_back(text);
        queuedBytes_ += text.size() + 1;
        ++queuedCount_;
    }
    wake_.notify_one();
}

void LogFile::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Lines queued after this point are not waited for, so steady logging from elsewhere cannot
    // prolong the wait.
    const std::uint64_t target = queuedCount_;
    drained_.wait(lock, [&] { return doneCount_ >= target || failed_ || !writer_.joinable(); });
}

void LogFile::run() {
    std::vector<std::string> batch;
    for (;;) {
        std::uint64_t dropped = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // A stop request ends the thread only once the queue is empty, so lines queued before
            // it are still written.
            if (queue_.empty() && stop_) return;
            // The swap also hands the emptied batch back, so its capacity is reused.
            batch.swap(queue_);
            queuedBytes_ = 0;
            dropped = dropped_;
        }
        // The disk is written with the lock free, so the game can go on queueing.
        std::string why;
        bool ok = true;
        for (const std::string& text : batch) {
            if (ok) ok = writeOut(text, why);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counts the whole batch even when a write failed. Lines cleared from the queue below
            // are never counted; flush() is released by failed_ instead.
            doneCount_ += batch.size();
            if (!ok) {
                failed_ = true;
                queue_.clear();
            }
        }
        batch.clear();
        drained_.notify_all();
        if (!ok) {
            fail(why + (dropped ? ", " + std::to_string(dropped) + " line(s) dropped before" : ""));
            return;
        }
    }
}

bool LogFile::writeOut(const std::string& text, std::string& why) {
    // The 1 is the newline: with a limit of 100 and 90 bytes written, a 9-character line fits
    // exactly and a 10-character one rotates first. An empty file never rotates, so an overlong
    // line is written whole.
    if (size_ > 0 && size_ + text.size() + 1 > maxBytes_ && !rotate(why)) return false;
    std::string out = text;
    out += '\n';
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        // A write may take only part of the line; the loop goes on with the rest.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    size_ += out.size();
    return true;
}

bool LogFile::rotate(std::string& why) {
    ::close(fd_);
    keep(path_);
    fd_ = openFresh(path_);
    if (fd_ < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_ = 0;
    return true;
}

void LogFile::fail(const std::string& why) {
    std::fprintf(stderr, "lanesplit: the log file %s could not be written (%s); the log goes on without it\n",
                 path_.c_str(), why.c_str());
}

}  // namespace engine
