#include "engine/storage/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
    " int_value INTEGER,"
    " text_value TEXT)";
// Rows that can't be read are moved here with their key and raw content, so one bad row never costs the
// rest of the save.
constexpr const char* kCreateSideTable =
    "CREATE TABLE IF NOT EXISTS unreadable_entries (key TEXT, raw TEXT, moved_at TEXT)";
constexpr const char* kSelectAll =
    "SELECT rowid, key, type, int_value, text_value, typeof(key), typeof(int_value), typeof(text_value) "
    "FROM entries";
constexpr const char* kMoveToSide =
    "INSERT INTO unreadable_entries (key, raw, moved_at) VALUES (?1, ?2, datetime('now'))";
constexpr const char* kDeleteRow = "DELETE FROM entries WHERE rowid = ?1";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO entries (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";
constexpr const char* kReadBack = "SELECT type, int_value, text_value FROM entries WHERE key = ?1";

// An empty string_view may carry a null pointer, which SQLite would bind as NULL instead of ''.
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// Files SQLite may keep beside the main file; they belong to it and move with it.
constexpr std::string_view kCompanions[] = {"-journal", "-wal", "-shm"};

enum class OpenResult { Ok, ReadOnly, Busy, Broken, Foreign, CantOpen };

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Lines of the integrity check that speak of one row breaking the table's own rules (the row-by-row
// reader deals with those rows); anything else is damage to the file itself.
bool isRowProblem(std::string_view line) {
    return line.rfind("CHECK constraint failed in ", 0) == 0 || line.rfind("NULL value in ", 0) == 0;
}

std::string quoted(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) == SQLITE_NULL) return "NULL";
    return "'" + columnText(s, column) + "'";
}

}  // namespace

struct SqliteStore::Impl {
    enum class Mode { Direct, InTransaction, MirrorOnly };
    struct Pending {
        Change change;
        std::vector<std::string> keys;  // what it wrote when last run: named if it is finally lost
    };

    SqliteStore& owner;
    fs::path path;
    fs::path movedAside;
    MemoryStore mirror;
    Db db;  // null: memory only
    int busyTimeoutMs;
    bool loaded = false;        // the mirror has been filled from the file at least once
    bool readable = false;      // opened and checked, though another program holds the write lock
    bool writeFailing = false;  // logged once until writes land again
    Mode mode = Mode::Direct;
    bool writeOk = true;
    int lastRc = SQLITE_OK;
    std::string lastError;
    std::vector<Pending> pending;
    std::vector<std::string>* touched = nullptr;
    bool schemaChecked = false;  // the file was seen to hold our tables (a lock can delay that)
    Statement upsert, remove, removeAll, readBack;  // after db: finalized before it closes

    Impl(SqliteStore& o, fs::path p, int timeoutMs) : owner(o), path(std::move(p)), busyTimeoutMs(timeoutMs) {
        open();
    }

    // Quitting: one more try for what waits, and a log line naming what is lost.
    void close() {
        if (!db || pending.empty()) return;
        if (landPending() == Landed::Yes) return;
        std::string keys;
        for (const Pending& p : pending)
            for (const std::string& k : p.keys)
                if (keys.find("'" + k + "'") == std::string::npos)
                    keys += (keys.empty() ? "'" : ", '") + k + "'";
        Log::error("Saved data couldn't be written to " + path.string() + " on closing (" + lastError +
                   "): lost the changes to " + (keys.empty() ? std::string("nothing") : keys));
    }

    void fallBackToMemory() {
        upsert.reset();
        remove.reset();
        removeAll.reset();
        readBack.reset();
        db.reset();
    }

    std::string errorOf(sqlite3* d) const { return d ? sqlite3_errmsg(d) : "out of memory"; }

    bool exec(const char* sql) {
        char* message = nullptr;
        lastRc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
        if (lastRc != SQLITE_OK) lastError = message ? message : sqlite3_errstr(lastRc);
        sqlite3_free(message);
        return lastRc == SQLITE_OK;
    }

    Statement prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        lastRc = sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr);
        if (lastRc != SQLITE_OK) {
            lastError = errorOf(db.get());
            sqlite3_finalize(s);
            return nullptr;
        }
        return Statement(s);
    }

    // Fills the mirror from the file, row by row. With `quarantine` (inside a write transaction) a row
    // that can't be read moves to the side table and is logged; without, it is skipped.
    bool loadRows(bool quarantine, bool logRange) {
        Statement select = prepare(kSelectAll);
        if (!select) return false;
        MemoryStore fresh;
        struct Bad {
            sqlite3_int64 rowid;
            std::string key, raw;
        };
        std::vector<Bad> bad;
        int r;
        sqlite3_stmt* s = select.get();
        while ((r = sqlite3_step(s)) == SQLITE_ROW) {
            const std::string key = columnText(s, 1);
            const std::string type = columnText(s, 2);
            const std::string keyType = columnText(s, 5), intType = columnText(s, 6),
                              textType = columnText(s, 7);
            if (keyType == "text" && type == "int" && intType == "integer") {
                const sqlite3_int64 v = sqlite3_column_int64(s, 3);
                const int clamped = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
                if (logRange && clamped != v)
                    Log::warning("Saved value '" + key + "' (" + std::to_string(v) +
                                 ") is beyond the int range: read as " + std::to_string(clamped));
                fresh.setInt(key, clamped);
            } else if (keyType == "text" && type == "string" && textType == "text") {
                fresh.setString(key, columnText(s, 4));
            } else {
                bad.push_back({sqlite3_column_int64(s, 0), key,
                               "key=" + quoted(s, 1) + " type=" + quoted(s, 2) +
                                   " int_value=" + quoted(s, 3) + " text_value=" + quoted(s, 4)});
            }
        }
        if (r != SQLITE_DONE) {
            lastRc = r;
            lastError = errorOf(db.get());
            return false;
        }
        select.reset();
        for (const Bad& b : bad) {
            if (quarantine) {
                Statement move = prepare(kMoveToSide);
                Statement drop = prepare(kDeleteRow);
                if (!move || !drop) return false;
                bindText(move.get(), 1, b.key);
                bindText(move.get(), 2, b.raw);
                sqlite3_bind_int64(drop.get(), 1, b.rowid);
                if ((lastRc = sqlite3_step(move.get())) != SQLITE_DONE ||
                    (lastRc = sqlite3_step(drop.get())) != SQLITE_DONE) {
                    lastError = errorOf(db.get());
                    return false;
                }
            }
            if (quarantine || logRange)  // a moved row is gone: it is told once
                Log::error("Saved entry '" + b.key + "' in " + path.string() + " can't be read (" + b.raw +
                           "): " + (quarantine ? "moved to the table unreadable_entries" : "skipped") +
                           "; every other entry is kept");
        }
        mirror = std::move(fresh);
        loaded = true;
        return true;
    }

    // Undoes the open transaction, keeping why it failed: whether that was a lock decides what follows.
    void rollBack() {
        const int rc = lastRc;
        const std::string reason = lastError;
        exec("ROLLBACK");
        lastRc = rc;
        lastError = reason;
    }

    // NotRun: the waiting changes did not run on this try (the mirror is as before); RolledBack: they ran
    // on the file's values, which the mirror now shows, but could not be stored.
    enum class Landed { Yes, NotRun, RolledBack };

    // Runs every waiting change, in order, in one write transaction on values fresh from the file.
    Landed landPending() {
        if (!db) return Landed::Yes;
        if (!exec("BEGIN IMMEDIATE")) return Landed::NotRun;
        // A file that was locked when it opened is seen to be ours before we write into it.
        if (!schemaChecked) {
            const Schema schema = checkSchema();
            if (schema != Schema::Ours) {
                rollBack();
                if (schema == Schema::Foreign) {
                    Log::error("Saved data in " + path.string() + " is not this game's save (" + lastError +
                               "): it is left as it is and this session's changes will not be saved");
                    fallBackToMemory();
                }
                return Landed::NotRun;
            }
            schemaChecked = true;
        }
        const bool firstLoad = !loaded;
        bool ok = exec(kCreateTable) && exec(kCreateSideTable) && loadRows(true, firstLoad);
        if (ok && !upsert) {
            upsert = prepare(kUpsert);
            remove = prepare(kDelete);
            removeAll = prepare(kDeleteAll);
            readBack = prepare(kReadBack);
            ok = upsert && remove && removeAll && readBack;
        }
        if (!ok) {
            rollBack();
            return Landed::NotRun;
        }
        mode = Mode::InTransaction;
        writeOk = true;
        for (size_t i = 0; i < pending.size(); ++i) {
            Pending& p = pending[i];
            p.keys.clear();
            touched = &p.keys;
            try {
                p.change(owner);
            } catch (...) {
                // A change that throws would throw on every retry: it is dropped, the others wait on.
                touched = nullptr;
                mode = Mode::Direct;
                exec("ROLLBACK");
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                throw;
            }
        }
        touched = nullptr;
        mode = Mode::Direct;
        ok = writeOk;
        if (ok && exec("COMMIT")) {
            if (writeFailing && !pending.empty())
                Log::warning("Saved data is written to " + path.string() +
                             " again: " + std::to_string(pending.size()) + " waiting change(s) stored");
            writeFailing = false;
            pending.clear();
            return Landed::Yes;
        }
        rollBack();
        return Landed::RolledBack;
    }

    void reportUnwritten() {
        if (!writeFailing)
            Log::error("Saved data couldn't be written to " + path.string() + " (" + lastError +
                       "): the change is kept and written when the file is free");
        writeFailing = true;
    }

    bool update(const Change& change) {
        if (mode != Mode::Direct) {
            change(owner);
            return true;
        }
        if (!db) {
            mode = Mode::MirrorOnly;
            change(owner);
            mode = Mode::Direct;
            return true;
        }
        pending.push_back({change, {}});
        const Landed landed = landPending();
        if (landed == Landed::Yes) return true;
        // Not run on the file's values: this session sees the change on its own values meanwhile.
        if (landed == Landed::NotRun) {
            mode = Mode::MirrorOnly;
            touched = &pending.back().keys;
            pending.back().change(owner);
            touched = nullptr;
            mode = Mode::Direct;
        }
        reportUnwritten();
        return false;
    }

    void retry() {
        if (!db || (pending.empty() && loaded)) return;
        if (landPending() != Landed::Yes && !pending.empty()) reportUnwritten();
    }

    enum class Schema { Ours, Foreign, Busy, Failed };

    // The columns of one of our tables, lower case, in order; empty when it can't be read.
    std::vector<std::string> columnsOf(const char* table, bool& busy) {
        std::vector<std::string> names;
        Statement info = prepare((std::string("PRAGMA table_info(") + table + ")").c_str());
        if (!info) {
            busy = isBusy(lastRc);
            return names;
        }
        int r;
        while ((r = sqlite3_step(info.get())) == SQLITE_ROW) {
            std::string name = columnText(info.get(), 1);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            names.push_back(std::move(name));
        }
        if (r != SQLITE_DONE) {
            busy = isBusy(r);
            lastError = errorOf(db.get());
            names.clear();
        }
        return names;
    }

    // Whether the file holds this game's save: `entries` (and the side table, when there) as tables of
    // our columns, or no tables at all. Another program's database (an `entries` of other columns,
    // `entries` as a view, tables of its own without `entries`) is Foreign. Reads only.
    Schema checkSchema() {
        Statement list = prepare(
            "SELECT type, lower(name) FROM sqlite_master WHERE type IN ('table', 'view') AND "
            "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (!list) return isBusy(lastRc) ? Schema::Busy : Schema::Failed;
        bool entries = false, side = false, others = false;
        std::string problem;
        int r;
        while ((r = sqlite3_step(list.get())) == SQLITE_ROW) {
            const std::string type = columnText(list.get(), 0), name = columnText(list.get(), 1);
            if (name != "entries" && name != "unreadable_entries") {
                others = true;
                continue;
            }
            (name == "entries" ? entries : side) = true;
            if (type != "table" && problem.empty()) problem = name + " is a " + type;
        }
        if (r != SQLITE_DONE) {
            lastRc = r;
            lastError = errorOf(db.get());
            return isBusy(r) ? Schema::Busy : Schema::Failed;
        }
        list.reset();
        const std::pair<bool, const char*> tables[] = {{entries, "entries"}, {side, "unreadable_entries"}};
        const std::vector<std::string> expected[] = {{"key", "type", "int_value", "text_value"},
                                                     {"key", "raw", "moved_at"}};
        for (size_t t = 0; t < 2 && problem.empty(); ++t) {
            if (!tables[t].first) continue;
            bool busy = false;
            const std::vector<std::string> columns = columnsOf(tables[t].second, busy);
            if (busy) return Schema::Busy;
            if (columns != expected[t]) {
                std::string list;
                for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + c;
                problem = std::string(tables[t].second) + " has the columns (" + list + ")";
            }
        }
        if (problem.empty() && !entries && others) problem = "it holds other tables and no entries";
        if (problem.empty()) return Schema::Ours;
        lastError = problem;
        return Schema::Foreign;
    }

    // Opens the file and loads every entry into the mirror.
    OpenResult tryOpen(bool writable) {
        fallBackToMemory();
        mirror.deleteAll();
        loaded = false;
        readable = false;
        schemaChecked = false;
        sqlite3* raw = nullptr;
        const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        db.reset(raw);  // closed on every path, failed opens included
        if (rc != SQLITE_OK) {
            lastError = errorOf(raw);
            return OpenResult::CantOpen;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), busyTimeoutMs);
        // The first statements are where a file that is not a database, or a damaged one, shows; a lock
        // held by another program shows as busy, which is no damage.
        Statement check = prepare("PRAGMA quick_check");
        if (!check) return isBusy(lastRc) ? OpenResult::Busy : OpenResult::Broken;
        int step;
        while ((step = sqlite3_step(check.get())) == SQLITE_ROW) {
            const std::string verdict = columnText(check.get(), 0);
            if (verdict != "ok" && !isRowProblem(verdict)) {
                lastError = "integrity check: " + verdict;
                return OpenResult::Broken;
            }
        }
        if (step != SQLITE_DONE) {
            lastError = errorOf(db.get());
            return isBusy(step) ? OpenResult::Busy : OpenResult::Broken;
        }
        check.reset();
        // Before anything is written: another program's database is moved aside as it is.
        switch (checkSchema()) {
            case Schema::Ours:
                schemaChecked = true;
                break;
            case Schema::Busy:
                return OpenResult::Busy;
            case Schema::Foreign:
                return OpenResult::Foreign;
            case Schema::Failed:
                return OpenResult::Broken;
        }
        if (sqlite3_db_readonly(db.get(), "main") == 1) {
            if (!loadRows(false, true)) return OpenResult::CantOpen;
            return OpenResult::ReadOnly;
        }
        if (!exec("PRAGMA journal_mode=DELETE") || !exec("PRAGMA synchronous=FULL"))
            return isBusy(lastRc) ? OpenResult::Busy : OpenResult::Broken;
        switch (landPending()) {
            case Landed::Yes:
                return OpenResult::Ok;
            case Landed::NotRun:
            case Landed::RolledBack:
                break;
        }
        if (!isBusy(lastRc)) return OpenResult::Broken;
        readable = true;  // checked whole: only the write lock is taken
        return OpenResult::Busy;
    }

    // Renames the file (and its companions) to "<file>.corrupt-<time>", never over an existing file.
    bool moveAside(std::string& error) {
        const std::string stamp = ".corrupt-" + timestamp();
        fs::path target = withSuffix(path, stamp);
        std::error_code ec;
        for (int n = 2; fs::exists(target, ec) || fs::exists(withSuffix(target, "-journal"), ec); ++n)
            target = withSuffix(path, stamp + "-" + std::to_string(n));
        fs::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (std::string_view c : kCompanions) {
            const fs::path companion = withSuffix(path, c);
            if (fs::exists(companion, ec)) fs::rename(companion, withSuffix(target, c), ec);
        }
        movedAside = target;
        return true;
    }

    void open() {
        const std::string where = path.string();
        const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            Log::error("Saved data can't be kept: the folder " + dir.string() + " can't be created (" +
                       ec.message() + "); this session's changes will not be saved");
            return;
        }
        const bool exists = fs::exists(path, ec);
        const bool dirWritable = ::access(dir.c_str(), W_OK) == 0;
        const bool fileWritable = !exists || ::access(path.c_str(), W_OK) == 0;
        OpenResult result = (dirWritable && fileWritable) ? tryOpen(true) : tryOpen(false);
        if (result == OpenResult::Ok) return;
        if (result == OpenResult::Busy) {
            // Someone else holds the file (another game, a backup tool): wait for it, never move it.
            if (readable) loadRows(false, true);  // a writer that has not committed yet lets us read
            Log::error("Saved data in " + where + " is busy (another program holds it): " +
                       (loaded ? "its values are loaded" : "nothing could be loaded yet") +
                       "; progress will be written when the file is free");
            return;
        }
        if (result == OpenResult::ReadOnly) {
            fallBackToMemory();
            Log::error("Saved data in " + where +
                       " is read-only: its values are loaded, but this session's changes will not be saved");
            return;
        }
        if (!exists) {
            fallBackToMemory();
            Log::error("Saved data can't be written in " + dir.string() + " (" + lastError +
                       "); this session's changes will not be saved");
            return;
        }
        // The file is there but SQLite can't use it, or it is another program's database: keep it, as it
        // is, for whoever wants to look, and start afresh.
        const std::string reason =
            result == OpenResult::Foreign ? "it is not this game's save: " + lastError : lastError;
        fallBackToMemory();
        mirror.deleteAll();
        std::string moveError;
        if (!dirWritable || !moveAside(moveError)) {
            Log::error("Saved data in " + where + " can't be read (" + reason + ") nor moved aside (" +
                       (dirWritable ? moveError : "folder is read-only") +
                       "): the file is left as it is and this session's changes will not be saved");
            return;
        }
        if (tryOpen(true) != OpenResult::Ok) {
            fallBackToMemory();
            mirror.deleteAll();
            Log::error("Saved data in " + where + " can't be read (" + reason + "); moved it to " +
                       movedAside.string() + ", but a new file can't be made (" + lastError +
                       "): this session's changes will not be saved");
            return;
        }
        Log::error("Saved data in " + where + " can't be read (" + reason + "): moved it to " +
                   movedAside.string() + " and started with empty saved data");
    }

    // Inside a transaction: one write of it; a failure rolls the whole transaction back.
    bool run(sqlite3_stmt* s) {
        lastRc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (lastRc == SQLITE_DONE) return true;
        lastError = errorOf(db.get());
        writeOk = false;
        return false;
    }

    // After a write that went through: the row must now hold what was written (nullopt: no row). A
    // trigger in the file can drop or change a write without an error; that is told, naming the key.
    struct Expected {
        std::string_view type;
        sqlite3_int64 number = 0;
        std::string_view text;
    };
    void verify(std::string_view key, const std::optional<Expected>& want) {
        sqlite3_stmt* s = readBack.get();
        bindText(s, 1, key);
        const int r = sqlite3_step(s);
        bool held = false;
        if (r == SQLITE_ROW && want) {
            held = columnText(s, 0) == want->type &&
                   (want->type == "int"
                        ? sqlite3_column_type(s, 1) == SQLITE_INTEGER &&
                              sqlite3_column_int64(s, 1) == want->number
                        : sqlite3_column_type(s, 2) == SQLITE_TEXT && columnText(s, 2) == want->text);
        } else if (r == SQLITE_DONE) {
            held = !want;
        }
        const bool readFailed = r != SQLITE_ROW && r != SQLITE_DONE;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (held || readFailed) return;  // a read that fails says nothing about the write
        Log::error("Saved value '" + std::string(key) + "' didn't stay in " + path.string() +
                   ": something in the file (a trigger) " + (want ? "dropped or changed" : "kept back") +
                   " the write; this session keeps the new value");
    }
};

SqliteStore::SqliteStore(fs::path path, int busyTimeoutMs)
    : impl_(std::make_unique<Impl>(*this, std::move(path), busyTimeoutMs)) {}
SqliteStore::~SqliteStore() {
    impl_->close();
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    return impl_->mirror.getInt(key, defaultValue);
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    return impl_->mirror.getString(key, defaultValue);
}

// Each write outside update() is a transaction of its own, so it waits its turn behind earlier
// unwritten changes. The lambdas own copies: a waiting change runs again after the caller is gone.
void SqliteStore::setInt(std::string_view key, int value) {
    Impl& i = *impl_;
    if (i.mode == Impl::Mode::Direct) {
        update([k = std::string(key), value](KeyValueStore& s) { s.setInt(k, value); });
        return;
    }
    i.mirror.setInt(key, value);
    if (i.touched) i.touched->emplace_back(key);
    if (i.mode != Impl::Mode::InTransaction) return;
    bindText(i.upsert.get(), 1, key);
    bindText(i.upsert.get(), 2, "int");
    sqlite3_bind_int64(i.upsert.get(), 3, value);
    sqlite3_bind_null(i.upsert.get(), 4);
    if (i.run(i.upsert.get())) i.verify(key, Impl::Expected{"int", value, {}});
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    Impl& i = *impl_;
    if (i.mode == Impl::Mode::Direct) {
        update([k = std::string(key), v = std::string(value)](KeyValueStore& s) { s.setString(k, v); });
        return;
    }
    i.mirror.setString(key, value);
    if (i.touched) i.touched->emplace_back(key);
    if (i.mode != Impl::Mode::InTransaction) return;
    bindText(i.upsert.get(), 1, key);
    bindText(i.upsert.get(), 2, "string");
    sqlite3_bind_null(i.upsert.get(), 3);
    bindText(i.upsert.get(), 4, value);
    if (i.run(i.upsert.get())) i.verify(key, Impl::Expected{"string", 0, value});
}

bool SqliteStore::hasKey(std::string_view key) const {
    return impl_->mirror.hasKey(key);
}

void SqliteStore::deleteKey(std::string_view key) {
    Impl& i = *impl_;
    if (i.mode == Impl::Mode::Direct) {
        update([k = std::string(key)](KeyValueStore& s) { s.deleteKey(k); });
        return;
    }
    i.mirror.deleteKey(key);
    if (i.touched) i.touched->emplace_back(key);
    if (i.mode != Impl::Mode::InTransaction) return;
    bindText(i.remove.get(), 1, key);
    if (i.run(i.remove.get())) i.verify(key, std::nullopt);
}

void SqliteStore::deleteAll() {
    Impl& i = *impl_;
    if (i.mode == Impl::Mode::Direct) {
        update([](KeyValueStore& s) { s.deleteAll(); });
        return;
    }
    i.mirror.deleteAll();
    if (i.touched) i.touched->emplace_back("every entry");
    if (i.mode == Impl::Mode::InTransaction) i.run(i.removeAll.get());
}

bool SqliteStore::update(const Change& change) {
    return impl_->update(change);
}

// Writes are durable when they land; what waits behind a lock is tried again here.
void SqliteStore::flush() {
    impl_->retry();
}

size_t SqliteStore::unwrittenChanges() const {
    return impl_->pending.size();
}

const fs::path& SqliteStore::path() const {
    return impl_->path;
}
bool SqliteStore::persistent() const {
    return impl_->db != nullptr;
}
const fs::path& SqliteStore::movedAsideTo() const {
    return impl_->movedAside;
}

fs::path userDataDirectory(std::string_view appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appName;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / appName;
    return fs::path(".") / appName;
}

}  // namespace engine
