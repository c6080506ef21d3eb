#pragma once
// The KeyValueStore on an SQLite 3 file: one table, one row per key.
//
// Durability: every set and delete is its own transaction and is on disk when the call returns
// (rollback journal with synchronous=FULL). Saves are small and written rarely, at moments such as a
// purchase or the end of a run, so a few fsyncs per write cost nothing that matters, and the file at rest
// is one self-contained file (no -wal/-shm companions to keep together when it is copied or moved aside).
// Keys and values are bound as statement parameters, never spliced into SQL.
//
// Failure handling, each with one line on engine::Log::error:
//   - a corrupt or unreadable file is renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (with "-2", "-3"...
//     when that name is taken; a journal beside it moves along), never overwritten or deleted, and the
//     store starts empty in a new file;
//   - a directory that can't be created, a file that can't be moved aside or a file that is read-only:
//     the store keeps working in memory (a read-only file's values are still loaded), so the game runs
//     but this session's changes are not kept;
//   - a write that fails later (disk full...) is logged and kept in memory.
// Reads are served from an in-memory mirror loaded when the store opens.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"

namespace engine {

class SqliteStore final : public KeyValueStore {
  public:
    // Opens or creates the file, creating missing parent directories.
    explicit SqliteStore(std::filesystem::path path);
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
    void flush() override;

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
