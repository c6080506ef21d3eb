#pragma once
// The KeyValueStore on an SQLite 3 file: one table, one row per key.
//
// Durability: every set and delete is its own transaction (update() groups several) and is on disk when
// the call returns (rollback journal with synchronous=FULL). Saves are small and written rarely, at moments
// such as a purchase or the end of a run, so a few fsyncs per write cost nothing that matters, and the file
// at rest is one self-contained file (no -wal/-shm companions to keep together when it is copied or moved
// aside). Keys and values are bound as statement parameters, never spliced into SQL.
//
// Failure handling, each with one line on engine::Log::error:
//   - a row that can't be read (wrong type, NULL key, breaking the table's CHECK) is moved to the side
//     table unreadable_entries with its key and raw content; every other row is kept;
//   - a file held by another program (a lock outlasting the busy timeout) is never taken for damage:
//     the store goes on with what it could read, and writes that meet a lock wait in memory and are
//     retried at the next write, flush() and on closing (what still can't be written then is logged);
//   - a file that SQLite itself can't use as a database is renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>"
//   (with "-2", "-3"...
//     when that name is taken; a journal beside it moves along), never overwritten or deleted, and the
//     store starts empty in a new file;
//   - a directory that can't be created, a file that can't be moved aside or a file that is read-only:
//     the store keeps working in memory (a read-only file's values are still loaded), so the game runs
//     but this session's changes are not kept;
//   - a write that fails later (disk full...) is logged, kept in memory and retried like a locked one.
// Reads are served from an in-memory mirror loaded when the store opens and refreshed from the file by
// every write transaction, so update() always works on the file's current values.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the file, creating missing parent directories. A lock held by another program is
    // waited for up to busyTimeoutMs on each attempt.
    static constexpr int kDefaultBusyTimeoutMs = 2000;
    explicit SqliteStore(std::filesystem::path path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    bool update(const Change& change) override;
    void flush() override;
    size_t unwrittenChanges() const override;

    const std::filesystem::path& path() const;
    // False when the store fell back to memory: changes of this session are not saved.
    bool persistent() const;
    // Where a corrupt or unreadable file was moved when this store opened (empty if nothing was moved).
    const std::filesystem::path& movedAsideTo() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The directory for saved data: $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>.
std::filesystem::path userDataDirectory(std::string_view appName);

}  // namespace engine
