// The preferences store on SQLite: one table of (key, value) rows, one transaction per write.
#include "engine/platform/preferences_store.h"

#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Written into the file header so that a database of some other program is never taken for
// ours, even when it happens to have a table of the same name.
constexpr int kApplicationId = 0x4C4B5046;
constexpr int kSchemaVersion = 1;
// Another copy of the game may hold the file for a moment while it writes.
constexpr int kBusyTimeoutMs = 2000;
// The store's one table, exactly as the game creates it and as it must be found.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT "
    "ROWID";

// How opening a file went: a damaged file is set aside, any other failure is reported.
enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string reason;
};

bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// What a failed call means, in words a player can act on, naming the file concerned; SQLite's
// own text follows in brackets.
std::string plainWords(int rc, const fs::path& file, std::string_view sqliteText) {
    std::string words;
    if (rc == SQLITE_READONLY_CANTINIT || rc == SQLITE_READONLY_RECOVERY ||
        rc == SQLITE_READONLY_CANTLOCK) {
        words = "the file " + withSuffix(file, "-shm").string() +
                " beside the store can only be read; make it writable, or delete it while the "
                "game is closed";
    } else {
        switch (rc & 0xff) {
            case SQLITE_FULL:
                words = "the disk holding " + file.string() + " is full";
                break;
            case SQLITE_READONLY:
                words =
                    "the file " + file.string() + " can only be read (or its disk is read-only)";
                for (std::string_view suffix : {"-shm", "-wal"}) {
                    const fs::path side = withSuffix(file, suffix);
                    if (::access(side.c_str(), F_OK) == 0 && ::access(side.c_str(), W_OK) != 0)
                        words = "the file " + side.string() + " beside the store can only be read";
                }
                break;
            case SQLITE_CANTOPEN:
                words = "the file " + file.string() +
                        " cannot be opened or created (its folder or disk may be read-only)";
                break;
            case SQLITE_IOERR:
                words = "the disk failed while reading or writing " + file.string();
                break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                words = "another copy of the game holds " + file.string();
                break;
            default:
                return std::string(sqliteText);
        }
    }
    return words + " (" + std::string(sqliteText) + ")";
}

fs::path fileOf(sqlite3* db) {
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name && *name ? fs::path(name) : fs::path("the store's file");
}

Attempt failure(sqlite3* db, int rc, std::string_view what) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A header that names a file format this library cannot read is damage too: the file
    // is not a store the game could ever use.
    bool damaged = isDamageCode(rc) || message.find("unsupported file format") != std::string::npos;
    return {damaged ? Outcome::Damaged : Outcome::Failed,
            std::string(what) + ": " + plainWords(rc, fileOf(db), message)};
}

// Finalises a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Resets a cached statement and clears its bindings when a call is done with it.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// Runs a statement that needs no parameters and returns its first row's first column as an
// integer (0 when it yields no row).
Attempt queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc, sql);
    rc = sqlite3_step(s.stmt);
    out = 0;
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(s.stmt, 0);
    } else if (rc != SQLITE_DONE) {
        return failure(db, rc, sql);
    }
    return {Outcome::Ok, {}};
}

Attempt exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc, sql);
    return {Outcome::Ok, {}};
}

// Switching the journal mode may report "database is locked" at once, without waiting for
// the busy timeout, while another copy of the game is creating the same store: retried for
// about as long as the busy timeout, so a second copy waits instead of failing.
Attempt execRetryingWhileLocked(sqlite3* db, const char* sql) {
    constexpr int kRetryMs = 20;
    for (int waited = 0;; waited += kRetryMs) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return {Outcome::Ok, {}};
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || waited >= kBusyTimeoutMs) {
            return failure(db, rc, sql);
        }
        sqlite3_sleep(kRetryMs);
    }
}

// Reads the whole file through SQLite's full consistency check: the quick one misses rows out
// of key order, where a write would land beside the old row and never read back.
Attempt checkIntegrity(sqlite3* db) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc, "consistency check");
    rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return failure(db, rc, "consistency check");
    const std::string verdict = columnText(s.stmt, 0);
    if (verdict != "ok") return {Outcome::Damaged, "consistency check failed: " + verdict};
    return {Outcome::Ok, {}};
}

// Our layout exactly: the application id, the schema version and the one table's columns.
Attempt checkLayout(sqlite3* db) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    if (Attempt a = queryInt(db, "PRAGMA application_id", applicationId); a.outcome != Outcome::Ok)
        return a;
    if (Attempt a = queryInt(db, "PRAGMA user_version", version); a.outcome != Outcome::Ok)
        return a;
    if (applicationId != kApplicationId || version != kSchemaVersion)
        return {Outcome::Damaged, "the file is a database of a different layout"};

    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1,
                                &s.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc, "reading the table layout");
    std::string columns;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        columns += columnText(s.stmt, 0) + " " + columnText(s.stmt, 1) + " " +
                   std::to_string(sqlite3_column_int(s.stmt, 2)) + ";";
    }
    if (rc != SQLITE_DONE) return failure(db, rc, "reading the table layout");
    if (columns != "key TEXT 1;value INTEGER 0;")
        return {Outcome::Damaged, "the preferences table has a different layout"};
    // The columns alone let through a table that is not strict (where 'abc' reads as 0 and
    // 2.9 as 2) and triggers that could drop every write: only the game's own table will do.
    Statement schema;
    rc = sqlite3_prepare_v2(
        db, "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_schema", -1,
        &schema.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc, "reading the table layout");
    std::string objects;
    while ((rc = sqlite3_step(schema.stmt)) == SQLITE_ROW)
        objects += columnText(schema.stmt, 0) + ";";
    if (rc != SQLITE_DONE) return failure(db, rc, "reading the table layout");
    if (objects != std::string("table prefs ") + kTableSql + ";") {
        return {Outcome::Damaged,
                "the file holds other tables, indexes or triggers than the game's own, or its "
                "table is not strict"};
    }
    return {Outcome::Ok, {}};
}

// Creates the table in a fresh database; a second copy of the game doing the same at the same
// moment waits for the first and then finds the table made.
Attempt createLayoutIfEmpty(sqlite3* db) {
    if (Attempt a = exec(db, "BEGIN IMMEDIATE"); a.outcome != Outcome::Ok) return a;
    std::int64_t objects = 0;
    Attempt a = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (a.outcome == Outcome::Ok && objects == 0) {
        const std::string sql = std::string(kTableSql) +
                                "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
        a = exec(db, sql.c_str());
    }
    if (a.outcome != Outcome::Ok) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return a;
    }
    return exec(db, "COMMIT");
}

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool anyExists(const fs::path& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(withSuffix(base, "-wal"), ec) ||
           fs::exists(withSuffix(base, "-shm"), ec);
}

// Renames the file and its write-ahead log and index beside it under one new name. The log
// must go with the file: left behind, it would be replayed into the fresh store.
bool moveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    const std::string base = ".damaged-" + timestamp();
    movedTo = withSuffix(file, base);
    for (int n = 2; anyExists(movedTo); ++n)
        movedTo = withSuffix(file, base + "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(file, movedTo, ec);
    if (ec) {
        error = "could not move " + file.string() + " aside: " + ec.message();
        return false;
    }
    for (std::string_view companion : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(movedTo, companion), ec);
        if (ec) {
            error = "could not move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

// A write-ahead index or log that cannot be written beside a store that can, as a run on a
// read-only store leaves them (SQLite gives them the store's permissions), refuses every write
// after the store is made writable again. Each is given the store's permissions; an index that
// still cannot be written is deleted, as SQLite rebuilds it from the log. The log holds
// committed changes and is never deleted: the error that follows names it.
void clearStaleSideFiles(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec) || ::access(file.c_str(), W_OK) != 0) return;
    const fs::perms storePerms = fs::status(file, ec).permissions();
    if (ec) return;
    for (std::string_view suffix : {"-shm", "-wal"}) {
        const fs::path side = withSuffix(file, suffix);
        if (!fs::exists(side, ec) || ::access(side.c_str(), W_OK) == 0) continue;
        fs::permissions(side, storePerms, ec);
        if (::access(side.c_str(), W_OK) == 0) {
            log::info("Preferences store: " + side.string() +
                      " could only be read; gave it the store's permissions");
            continue;
        }
        if (suffix == "-shm" && fs::remove(side, ec)) {
            log::info("Preferences store: deleted " + side.string() +
                      ", which could only be read; it is rebuilt from the log");
        }
    }
}

}  // namespace

struct PreferencesStore::Impl {
    // Changes the file refused, the newest per key (none: deleted), waiting to be written.
    struct UnsavedChanges {
        std::map<std::string, std::optional<int>, std::less<>> byKey;
        // Every key was deleted before the changes in `byKey`.
        bool deletedAll = false;

        bool empty() const { return byKey.empty() && !deletedAll; }
        void clear() {
            byKey.clear();
            deletedAll = false;
        }
        // The held value of `key`: absent when nothing is held for it, empty when it is deleted.
        std::optional<std::optional<int>> find(std::string_view key) const {
            auto found = byKey.find(key);
            if (found != byKey.end()) return found->second;
            if (deletedAll) return std::optional<int>();
            return std::nullopt;
        }
    };

    sqlite3* db = nullptr;
    std::int64_t commits = 0;
    fs::path file;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    // False while the file could only be read when it was opened: each write then reopens it.
    bool writable = true;
    UnsavedChanges unsaved;
    // The changes are held because a write failed; logged once per spell of failures.
    bool failing = false;
    fs::path damagedFileSetAside;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll}) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    Attempt prepare() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT value FROM prefs WHERE key = ?1"},
            {&set,
             "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
             "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& [slot, sql] : statements) {
            const int rc =
                sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
            if (rc != SQLITE_OK) return failure(db, rc, sql);
        }
        return {Outcome::Ok, {}};
    }

    std::string name() const { return file.empty() ? std::string("(in memory)") : file.string(); }

    void logError(std::string_view action, std::string_view key) const {
        std::string line = "Preferences store " + name() + ": could not ";
        line += action;
        line += " \"";
        line += key;
        line += "\": ";
        line += plainWords(sqlite3_extended_errcode(db), file, sqlite3_errmsg(db));
        log::error(line);
    }

    // Steps a statement that changes rows; false when the file refused it.
    static bool stepChange(sqlite3_stmt* stmt) {
        ResetOnExit reset{stmt};
        return sqlite3_step(stmt) == SQLITE_DONE;
    }

    bool writeUnsaved() {
        if (unsaved.deletedAll && !stepChange(removeAll)) return false;
        for (const auto& [key, value] : unsaved.byKey) {
            sqlite3_stmt* stmt = value ? set : remove;
            bindKey(stmt, key);
            if (value) sqlite3_bind_int(stmt, 2, *value);
            if (!stepChange(stmt)) return false;
        }
        return true;
    }

    // Writes every held change in one committed transaction (a single one needs none), so
    // that the file never holds some of them only.
    bool save() {
        if (unsaved.empty()) return true;
        if (!tryWrite()) {
            failing = true;
            return false;
        }
        if (failing)
            log::info("Preferences store " + name() + ": wrote the changes kept in memory");
        failing = false;
        unsaved.clear();
        ++commits;
        return true;
    }

    // The first failure of a spell logs why, before a rollback resets SQLite's error.
    bool tryWrite() {
        if (!writable && !reopenForWriting()) return false;
        const bool several = unsaved.byKey.size() + (unsaved.deletedAll ? 1 : 0) > 1;
        bool ok =
            !several || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && writeUnsaved();
        if (several && ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) return true;
        if (!failing) {
            logError("write", unsaved.byKey.empty() ? "every key" : unsaved.byKey.begin()->first);
            logKeptInMemory();
        }
        if (several) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    void logKeptInMemory() const {
        log::error("Preferences store " + name() +
                   ": this run's changes are kept in memory and written when the file can be "
                   "written again");
    }

    // A file that could only be read when opened may have been made writable since.
    bool reopenForWriting() {
        auto fresh = std::make_unique<Impl>();
        if (fresh->openFile(file).outcome != Outcome::Ok || !fresh->writable) {
            if (!failing) {
                log::error("Preferences store " + name() + ": " +
                           plainWords(SQLITE_READONLY, file, "opened for reading only"));
                logKeptInMemory();
            }
            return false;
        }
        std::swap(db, fresh->db);
        for (auto [mine, theirs] : {std::pair{&get, &fresh->get},
                                    {&set, &fresh->set},
                                    {&has, &fresh->has},
                                    {&remove, &fresh->remove},
                                    {&removeAll, &fresh->removeAll}}) {
            std::swap(*mine, *theirs);
        }
        writable = true;
        return true;
    }

    // Opens `file` (created when missing) and checks it, ready for use when the outcome is Ok.
    Attempt openFile(const fs::path& path) {
        file = path;
        if (path != ":memory:") clearStaleSideFiles(path);
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc, "opening");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Only reads until the file is known to be ours, so that a damaged or foreign file
        // is set aside exactly as it was found.
        if (Attempt a = checkIntegrity(db); a.outcome != Outcome::Ok) return a;
        // Asked for writing but given reading only: when the system lets us write the file,
        // its header forbids it, and every later write would be lost while the store looked
        // fine. That is damage; a file the system will not let us write is not.
        const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
        if (readOnly && ::access(path.c_str(), W_OK) == 0) {
            return {Outcome::Damaged, "the file's header allows reading only"};
        }
        std::int64_t objects = 0;
        if (Attempt a = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
            a.outcome != Outcome::Ok)
            return a;
        if (objects > 0) {
            if (Attempt a = checkLayout(db); a.outcome != Outcome::Ok) return a;
        }
        // A store the system lets us read only still has the player's progress: it opens,
        // and this run's changes are held in memory. An empty one has nothing to read.
        if (readOnly) {
            if (objects == 0) {
                return {Outcome::Failed, plainWords(SQLITE_READONLY, path, "no table to read")};
            }
            writable = false;
            return prepare();
        }
        // A write-ahead log makes each commit one append; with synchronous NORMAL a commit is
        // handed to the system before the call returns, so killing the process loses nothing,
        // and a power cut can lose only the last commits but never damage the file.
        if (Attempt a = execRetryingWhileLocked(db, "PRAGMA journal_mode = WAL");
            a.outcome != Outcome::Ok)
            return a;
        if (Attempt a = exec(db, "PRAGMA synchronous = NORMAL"); a.outcome != Outcome::Ok) return a;
        if (Attempt a = createLayoutIfEmpty(db); a.outcome != Outcome::Ok) return a;
        if (Attempt a = checkLayout(db); a.outcome != Outcome::Ok) return a;
        return prepare();
    }

    // The key's bytes are used only until the statement is reset, so SQLite need not copy
    // them. An empty view may have no data pointer, which SQLite would bind as NULL.
    static void bindKey(sqlite3_stmt* stmt, std::string_view key) {
        sqlite3_bind_text64(stmt, 1, key.empty() ? "" : key.data(), key.size(), nullptr,
                            SQLITE_UTF8);
    }
};

namespace {}  // namespace

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferencesStore::PreferencesStore(PreferencesStore&&) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&&) noexcept = default;
PreferencesStore::~PreferencesStore() = default;

PreferencesStore::OpenResult PreferencesStore::open(const fs::path& dir) {
    using Status = OpenResult::Status;
    OpenResult result;
    std::error_code ec;
    // An absolute path keeps SQLite from reading a name such as ":memory:" or "file:..." as
    // anything but a file.
    const fs::path folder = fs::absolute(dir, ec);
    if (!ec) fs::create_directories(folder, ec);
    if (ec) {
        result.error = "could not create the data folder " + dir.string() + ": " + ec.message();
        return result;
    }
    const fs::path file = folder / kFileName;

    auto impl = std::make_unique<Impl>();
    // An empty file is what a game killed between creating the store and its first write
    // leaves behind: it holds nothing, so it opens as a fresh store, with no error.
    Attempt attempt = impl->openFile(file);
    if (attempt.outcome == Outcome::Damaged) {
        impl.reset();
        if (!moveAside(file, result.damagedFile, result.error)) return result;
        log::error("Preferences store " + file.string() + " is damaged (" + attempt.reason +
                   "); moved it to " + result.damagedFile.string() + " and starting from defaults");
        impl = std::make_unique<Impl>();
        attempt = impl->openFile(file);
        result.status = Status::Recovered;
        impl->damagedFileSetAside = result.damagedFile;
    } else {
        result.status = Status::Opened;
    }
    if (attempt.outcome != Outcome::Ok) {
        result.status = Status::Failed;
        result.error =
            "could not open the preferences store " + file.string() + ": " + attempt.reason;
        return result;
    }
    result.store.emplace(PreferencesStore(std::move(impl)));
    return result;
}

PreferencesStore PreferencesStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    const Attempt attempt = impl->openFile(":memory:");
    // Only memory exhaustion can make this fail, and nothing sensible can follow that.
    assert(attempt.outcome == Outcome::Ok);
    (void)attempt;
    impl->file.clear();
    return PreferencesStore(std::move(impl));
}

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
    if (auto held = impl_->unsaved.find(key)) return held->value_or(defaultValue);
    sqlite3_stmt* stmt = impl_->get;
    ResetOnExit reset{stmt};
    Impl::bindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        impl_->logError("read", key);
        return defaultValue;
    }
    const std::int64_t value = sqlite3_column_int64(stmt, 0);
    if (value < INT32_MIN || value > INT32_MAX) {
        log::error("Preferences store " + impl_->file.string() + ": the value of \"" +
                   std::string(key) + "\" does not fit 32 bits; using the default");
        return defaultValue;
    }
    return int(value);
}

void PreferencesStore::setInt(std::string_view key, int value) {
    impl_->unsaved.byKey.insert_or_assign(std::string(key), value);
    impl_->save();
}

bool PreferencesStore::hasKey(std::string_view key) const {
    if (auto held = impl_->unsaved.find(key)) return held->has_value();
    sqlite3_stmt* stmt = impl_->has;
    ResetOnExit reset{stmt};
    Impl::bindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->logError("look up", key);
    return rc == SQLITE_ROW;
}

std::vector<std::pair<std::string, int>> PreferencesStore::allInts() const {
    std::vector<std::pair<std::string, int>> out;
    Statement s;
    if (sqlite3_prepare_v2(impl_->db, "SELECT key, value FROM prefs ORDER BY key", -1, &s.stmt,
                           nullptr) != SQLITE_OK) {
        impl_->logError("list", "every key");
        return out;
    }
    const Impl::UnsavedChanges& unsaved = impl_->unsaved;
    while (!unsaved.deletedAll && sqlite3_step(s.stmt) == SQLITE_ROW) {
        const std::int64_t value = sqlite3_column_int64(s.stmt, 1);
        if (value < INT32_MIN || value > INT32_MAX) continue;
        std::string key = columnText(s.stmt, 0);
        if (unsaved.byKey.count(key)) continue;
        out.emplace_back(std::move(key), int(value));
    }
    if (unsaved.byKey.empty()) return out;
    for (const auto& [key, value] : unsaved.byKey) {
        if (value) out.emplace_back(key, *value);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void PreferencesStore::deleteKey(std::string_view key) {
    impl_->unsaved.byKey.insert_or_assign(std::string(key), std::nullopt);
    impl_->save();
}

void PreferencesStore::deleteAll() {
    impl_->unsaved.byKey.clear();
    impl_->unsaved.deletedAll = true;
    impl_->save();
}

bool PreferencesStore::hasUnsavedChanges() const {
    return !impl_->unsaved.empty();
}

bool PreferencesStore::retryUnsaved() {
    return impl_->save();
}

const fs::path& PreferencesStore::file() const {
    return impl_->file;
}

const fs::path& PreferencesStore::damagedFileSetAside() const {
    return impl_->damagedFileSetAside;
}

std::int64_t PreferencesStore::writeCount() const {
    return impl_->commits;
}

}  // namespace lk
