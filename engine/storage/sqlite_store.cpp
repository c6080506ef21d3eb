#include "engine/storage/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>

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
constexpr const char* kSelectAll = "SELECT key, type, int_value, text_value FROM entries";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO entries (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";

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

enum class OpenResult { Ok, ReadOnly, Broken, CantOpen };

}  // namespace

struct SqliteStore::Impl {
    fs::path path;
    fs::path movedAside;
    MemoryStore mirror;
    Db db;  // null: memory only
    bool readOnly = false;
    bool writeFailing = false;
    std::string lastError;
    Statement upsert, remove, removeAll;  // after db: finalized before it closes

    explicit Impl(fs::path p) : path(std::move(p)) { open(); }

    void fallBackToMemory() {
        upsert.reset();
        remove.reset();
        removeAll.reset();
        db.reset();
    }

    std::string errorOf(sqlite3* d) const { return d ? sqlite3_errmsg(d) : "out of memory"; }

    bool exec(const char* sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) lastError = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    Statement prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr) != SQLITE_OK) {
            lastError = errorOf(db.get());
            sqlite3_finalize(s);
            return nullptr;
        }
        return Statement(s);
    }

    // Opens the file and loads every entry into the mirror.
    OpenResult tryOpen(bool writable) {
        fallBackToMemory();
        mirror.deleteAll();
        sqlite3* raw = nullptr;
        const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        db.reset(raw);  // closed on every path, failed opens included
        if (rc != SQLITE_OK) {
            lastError = errorOf(raw);
            return OpenResult::CantOpen;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), 2000);
        // The first statements are where a file that is not a database, or a damaged one, shows.
        Statement check = prepare("PRAGMA quick_check");
        if (!check) return OpenResult::Broken;
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) {
            lastError = errorOf(db.get());
            return OpenResult::Broken;
        }
        if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
            lastError = "integrity check: " + verdict;
            return OpenResult::Broken;
        }
        check.reset();
        const bool fileReadOnly = sqlite3_db_readonly(db.get(), "main") == 1;
        if (!fileReadOnly) {
            if (!exec("PRAGMA journal_mode=DELETE") || !exec("PRAGMA synchronous=FULL") ||
                !exec(kCreateTable))
                return OpenResult::Broken;
        }
        Statement select = prepare(kSelectAll);
        if (!select) return fileReadOnly ? OpenResult::CantOpen : OpenResult::Broken;
        int r;
        while ((r = sqlite3_step(select.get())) == SQLITE_ROW) {
            std::string key = columnText(select.get(), 0);
            std::string type = columnText(select.get(), 1);
            if (type == "int") {
                const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
                mirror.setInt(key, static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v));
            } else if (type == "string") {
                mirror.setString(key, columnText(select.get(), 3));
            }
        }
        if (r != SQLITE_DONE) {
            lastError = errorOf(db.get());
            return OpenResult::Broken;
        }
        if (fileReadOnly) return OpenResult::ReadOnly;
        upsert = prepare(kUpsert);
        remove = prepare(kDelete);
        removeAll = prepare(kDeleteAll);
        if (!upsert || !remove || !removeAll) return OpenResult::Broken;
        return OpenResult::Ok;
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
        // The file is there but can't be used: keep it for whoever wants to look at it, start afresh.
        const std::string reason = lastError;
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

    // Runs a prepared write; a failure is logged once until writes work again, the mirror keeps the value.
    void run(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
            return;
        }
        if (!writeFailing)
            Log::error("Saved data couldn't be written to " + path.string() + " (" + errorOf(db.get()) +
                       "): the change is kept for this session only");
        writeFailing = true;
    }

    void writeInt(std::string_view key, int value) {
        if (!db) return;
        bindText(upsert.get(), 1, key);
        bindText(upsert.get(), 2, "int");
        sqlite3_bind_int64(upsert.get(), 3, value);
        sqlite3_bind_null(upsert.get(), 4);
        run(upsert.get());
    }

    void writeString(std::string_view key, std::string_view value) {
        if (!db) return;
        bindText(upsert.get(), 1, key);
        bindText(upsert.get(), 2, "string");
        sqlite3_bind_null(upsert.get(), 3);
        bindText(upsert.get(), 4, value);
        run(upsert.get());
    }
};

SqliteStore::SqliteStore(fs::path path) : impl_(std::make_unique<Impl>(std::move(path))) {}
SqliteStore::~SqliteStore() = default;

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    return impl_->mirror.getInt(key, defaultValue);
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    return impl_->mirror.getString(key, defaultValue);
}

void SqliteStore::setInt(std::string_view key, int value) {
    impl_->mirror.setInt(key, value);
    impl_->writeInt(key, value);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    impl_->mirror.setString(key, value);
    impl_->writeString(key, value);
}

bool SqliteStore::hasKey(std::string_view key) const {
    return impl_->mirror.hasKey(key);
}

void SqliteStore::deleteKey(std::string_view key) {
    impl_->mirror.deleteKey(key);
    if (!impl_->db) return;
    bindText(impl_->remove.get(), 1, key);
    impl_->run(impl_->remove.get());
}

void SqliteStore::deleteAll() {
    impl_->mirror.deleteAll();
    if (impl_->db) impl_->run(impl_->removeAll.get());
}

// Every write above is already its own durable transaction; nothing is buffered.
void SqliteStore::flush() {}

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
