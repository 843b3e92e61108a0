/*
 * Keeps integer values by key and level records in memory, backed by an SQLite file. Opening takes
 * a lock file, then attach checks the file, upgrades it if it is old and loads every row into the
 * maps; a file that cannot be used is left alone or renamed, and the store then runs on a fresh
 * file or on a memory database. Reads are answered from the maps alone. Setters change the maps
 * and note the change as pending, and commit writes the pending changes in one transaction,
 * keeping them for the next try when it fails.
 */
#include "platform/store/progress_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/engine/data_path.h"

namespace gb {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = ProgressStore::kSchemaVersion;
constexpr int kOpenBusyMs = 500;    // waiting for another connection's lock while opening
constexpr int kCommitBusyMs = 10;   // a frame-end commit never stalls a frame for long
constexpr int kCloseBusyMs = 1000;  // the last commit at quit may wait a little longer
constexpr const char* kMemoryPath = ":memory:";
constexpr int kLockWaitMs = 1000;  // another game closing its store may hold the save a moment longer

// One text for both the new schema and the migration, so an upgraded save ends up with the same
// records table as a fresh one.
#define GB_RECORDS_TABLE                                                                                  \
    "CREATE TABLE records(level INTEGER PRIMARY KEY, millis INTEGER NOT NULL, vehicle INTEGER NOT NULL, " \
    "stars INTEGER NOT NULL DEFAULT 0);"
constexpr const char* kCreateSchema =
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);" GB_RECORDS_TABLE
    "INSERT INTO meta(key, value) VALUES('schema_version', 2);";
// Version 1 → 2: the records table, nothing else touched.
constexpr const char* kMigrateFrom1 =
    GB_RECORDS_TABLE "UPDATE meta SET value = 2 WHERE key = 'schema_version';";
#undef GB_RECORDS_TABLE
// A key has one row: the first write inserts it, and later ones replace its value (`excluded` is
// the row the INSERT tried to add).
constexpr const char* kUpsert =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kUpsertRecord =
    "INSERT INTO records(level, millis, vehicle, stars) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(level) DO UPDATE "
    "SET millis = excluded.millis, vehicle = excluded.vehicle, stars = excluded.stars";

// SQLite integers have 64 bits, so a stored 3000000000 becomes 2147483647 here instead of wrapping
// to a negative number.
int clampedInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Finalizes a statement when it goes out of scope.
struct Stmt {
    // Stays null when the prepare fails; finalizing null does nothing, so early returns need no
    // special case.
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Comparing the whole code would miss such variants.
bool isDamage(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

// Without a connection, only the code's general text is available. The connection's message
// describes its latest call, so ask before making another call on it.
std::string errorOf(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg.empty() ? sqlite3_errstr(rc) : msg;
}

// A non-empty regular file must start with the SQLite magic. (SQLite itself takes a file shorter than its
// header for an empty database and would write over it.)
bool hasForeignHeader(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    auto size = fs::file_size(path, ec);
    if (ec || size == 0) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // unreadable: SQLite reports it and the file is left alone
    char head[16] = {};
    in.read(head, sizeof head);
    // The magic is 15 characters and a zero byte, which the literal's terminator supplies, hence
    // 16. A file shorter than that counts as foreign too.
    return in.gcount() < 16 || std::memcmp(head, "SQLite format 3", 16) != 0;
}

// Local time to the second. Two calls within one second give the same text, which is why moveAside
// also tries numbered names.
std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string changes(size_t n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

// Looks at the name itself without following a link, so a dangling symbolic link also counts as
// taken.
bool taken(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames `path` (and its SQLite companion files) to a fresh "<path>.corrupt-<stamp>[-n]" name.
bool moveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".corrupt-" + timeStamp();
    aside = base;
    // A rename would replace an existing file, so a free name is sought first: the bare stamp,
    // then "-2", "-3" and so on. A leftover "-wal" also rules a name out, since it would end up
    // beside the wrong database.
    for (int n = 2; taken(aside) || taken(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The companions go along: they belong to the kept file, and SQLite deletes a WAL that it finds beside
    // an empty (new) database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (taken(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return true;
}

// Takes the save's lock file "<path>.lock": an flock the kernel drops when the process ends, however it
// ends. Waits up to kLockWaitMs for another game to let go. Returns the descriptor holding the lock; -1
// with `holder` set (the other game's process id, or empty) when another game keeps it; -1 with an empty
// `holder` and `busy` false when no lock file can be made (the save itself then says what is wrong).
int takeLock(const std::string& path, std::string& holder, bool& busy) {
    busy = false;
    const std::string lockPath = path + ".lock";
    // O_CLOEXEC keeps the descriptor out of programs started from this process; an inherited copy
    // would hold the flock after the game has ended.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // Tries without blocking every 20 ms. With a limit of 1000 ms that is 51 tries and 50 sleeps
    // before giving up; an error other than "held by someone else" ends the loop at once.
    for (int waited = 0;; waited += 20) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK || waited >= kLockWaitMs) {
            // Read errno before pread and close, which may change it.
            busy = errno == EWOULDBLOCK;
            char buf[32] = {};
            // The buffer's last byte stays zero, so atol finds an end. Text that is no number
            // gives "0", which open treats as an unknown process.
            if (busy && pread(fd, buf, sizeof buf - 1, 0) > 0) holder = std::to_string(std::atol(buf));
            ::close(fd);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    }  // the process id only makes the other game's message clearer
    return fd;
}

}  // namespace

// Returns a store in every handled case, falling back to memory with one warning that says why.
// The order matters: the folder must exist before the lock file can be made in it, and the lock
// comes before attach, which may create or upgrade the save.
std::unique_ptr<ProgressStore> ProgressStore::open(const std::string& path, Log& log) {
    if (path == kMemoryPath) return memory(log);
    std::unique_ptr<ProgressStore> store(new ProgressStore(log, path));
    try {
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty() && !fs::exists(parent, ec)) {
            if (fs::create_directories(parent, ec) && !ec)
                log.warn("progress: made the folder " + fs::absolute(parent, ec).string() +
                         " for the save file");
        }
        if (fs::is_directory(path, ec)) {
            log.warn("progress: cannot use save file " + path +
                     " (it is a folder); this run keeps progress in memory only");
            store->fallBackToMemory();
            return store;
        }
        std::string holder;
        bool busy = false;
        store->lock_ = takeLock(path, holder, busy);
        if (busy) {
            log.warn("progress: save file " + path + " is in use by another running game" +
                     (holder.empty() || holder == "0" ? "" : " (process " + holder + ")") +
                     "; this run keeps progress in memory only");
            store->fallBackToMemory();
            return store;
        }

        Attempt first = store->attach(path);
        if (first.verdict == Verdict::kOk) return store;
        if (first.verdict == Verdict::kNewer) {
            log.warn("progress: save file " + path + " is from a newer Gearbolt (" + first.reason +
                     "); left it untouched; this run keeps progress in memory only");
            store->fallBackToMemory();
            return store;
        }
        if (first.verdict == Verdict::kUnusable) {
            log.warn("progress: cannot use save file " + path + " (" + first.reason +
                     "); left it untouched; this run keeps progress in memory only");
            store->fallBackToMemory();
            return store;
        }
        // Two verdicts remain here, kForeign and kUnreadable, and these are the ones that move the
        // file. Newer and unusable files have returned above and stay in place.
        const std::string what =
            first.verdict == Verdict::kForeign ? " is not a Gearbolt save (" : " was unreadable (";
        std::string aside, error;
        if (!moveAside(path, aside, error)) {
            log.warn("progress: save file " + path + what + first.reason +
                     ") and could not be moved aside (" + error +
                     "); left it untouched; this run keeps progress in memory only");
            store->fallBackToMemory();
            return store;
        }
        // The lock is still held: it belongs to "<path>.lock", which moveAside does not rename, so
        // the fresh file is made under the same lock.
        Attempt fresh = store->attach(path);
        if (fresh.verdict == Verdict::kOk) {
            log.warn("progress: save file " + path + what + first.reason + "); kept it as " + aside +
                     " and started fresh");
            return store;
        }
        log.warn("progress: save file " + path + what + first.reason + "); kept it as " + aside +
                 " but could not start a fresh one (" + fresh.reason +
                 "); this run keeps progress in memory only");
        store->fallBackToMemory();
        return store;
    } catch (const std::exception& e) {
        log.warn(std::string("progress: cannot use save file ") + path + " (" + e.what() +
                 "); this run keeps progress in memory only");
        store->fallBackToMemory();
        return store;
    }
}

std::unique_ptr<ProgressStore> ProgressStore::memory(Log& log) {
    std::unique_ptr<ProgressStore> store(new ProgressStore(log, kMemoryPath));
    store->fallBackToMemory();
    return store;
}

// With no user folder the name is relative, so the save goes in the current directory.
std::string ProgressStore::defaultPath() {
    const std::string folder = userFolder("XDG_DATA_HOME", ".local/share");
    return folder.empty() ? "progress.db" : folder + "/progress.db";
}

// Makes a last commit with a longer wait, then closes the connection, and lets go of the lock
// last, so a game waiting for it does not open the save while this one still has it open.
// Exceptions are swallowed because one leaving a destructor would end the process.
ProgressStore::~ProgressStore() {
    try {
        if (db_ && pendingCount() > 0) {
            sqlite3_busy_timeout(db_, kCloseBusyMs);
            if (!commit())
                log_.warn("progress: closing " + path_ + " with " + changes(pendingCount()) + " unsaved (" +
                          failReason_ + "); they are lost");
        }
    } catch (...) {
    }
    detach();
    releaseLock();
}

// Opens `path`, checks it and fills the maps. On kOk the two write statements are ready and path_
// is set; on any other verdict the connection is closed and the maps are empty, so the caller can
// attach again, to the same path or to memory. Pending changes are not touched.
ProgressStore::Attempt ProgressStore::attach(const std::string& path) {
    detach();
    values_.clear();
    records_.clear();
    auto fail = [this](Verdict v, std::string reason) {
        detach();
        values_.clear();
        records_.clear();
        return Attempt{v, std::move(reason)};
    };
    // Damage shows as SQLITE_NOTADB / SQLITE_CORRUPT; anything else (locked, no access, no room) is not the
    // file's fault and must never send a good save aside.
    auto failed = [&](int rc) {
        // errorOf runs before fail is entered, while the connection that holds the message is
        // still open.
        return fail(isDamage(rc) ? Verdict::kUnreadable : Verdict::kUnusable, errorOf(db_, rc));
    };
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };

    if (path != kMemoryPath && hasForeignHeader(path))
        return fail(Verdict::kUnreadable, "not an SQLite database");
    // SQLite reads the file lazily, so this can succeed on a damaged one; the damage then shows at
    // the first statement. A failed open usually still hands back a connection, which detach
    // closes.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyMs);

    // What is in the file?
    bool any = false, hasMeta = false, hasProgress = false, hasRecords = false;
    {
        Stmt q;
        rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_master", -1, &q.s, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
            any = true;
            // These views point into SQLite's memory and hold only until the next step, so they
            // are compared within this turn of the loop.
            std::string_view type = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
            std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
            if (type == "table" && name == "meta") hasMeta = true;
            if (type == "table" && name == "progress") hasProgress = true;
            if (type == "table" && name == "records") hasRecords = true;
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }

    if (!any) {  // a new (or empty) file: make the schema in one transaction
        // The journal mode cannot change to WAL inside a transaction, so it is set before BEGIN. A
        // memory database keeps its own mode and reports no error, so the fallback store passes
        // here as well.
        rc = exec("PRAGMA journal_mode=WAL");
        if (rc != SQLITE_OK) return failed(rc);
        // In WAL mode, NORMAL skips the sync at each commit: a power cut may lose the latest
        // commits but does not damage the database, and a crash of the game alone loses none.
        exec("PRAGMA synchronous=NORMAL");
        rc = exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = exec(kCreateSchema);
        if (rc == SQLITE_OK) rc = exec("COMMIT");
        if (rc != SQLITE_OK) return failed(rc);  // closing the connection rolls back
    } else {
        if (!hasMeta || !hasProgress) return fail(Verdict::kForeign, "no progress and meta tables");
        long long version = 0;
        {
            Stmt q;
            rc = sqlite3_prepare_v2(db_, "SELECT value FROM meta WHERE key = 'schema_version'", -1, &q.s,
                                    nullptr);
            if (rc != SQLITE_OK) return isDamage(rc) ? failed(rc) : fail(Verdict::kForeign, errorOf(db_, rc));
            rc = sqlite3_step(q.s);
            if (rc == SQLITE_DONE) return fail(Verdict::kForeign, "no schema version");
            if (rc != SQLITE_ROW) return failed(rc);
            if (sqlite3_column_type(q.s, 0) != SQLITE_INTEGER)
                return fail(Verdict::kForeign, "schema version is not a number");
            version = sqlite3_column_int64(q.s, 0);
            const std::string says = "schema version " + std::to_string(version) + ", this build reads " +
                                     std::to_string(kSchemaVersion);
            // Newer versions are sorted out before the tables are compared, because a later layout
            // may differ and must not be taken for a foreign file. After that, version 1 with a
            // records table, or version 2 without one, is refused.
            if (version > kSchemaVersion) return fail(Verdict::kNewer, says);
            if (version < 1) return fail(Verdict::kForeign, says);
            // Version 1 never had a records table; a later one always has it.
            if (hasRecords != (version >= 2)) return fail(Verdict::kForeign, says + ", tables do not match");
        }
        {
            // A sound database answers with the single row "ok"; otherwise the first problem found
            // becomes the reason. This runs before the migration, so a file found damaged is not
            // written to.
            Stmt q;
            rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q.s, nullptr);
            if (rc != SQLITE_OK) return failed(rc);
            rc = sqlite3_step(q.s);
            if (rc != SQLITE_ROW) return failed(rc);
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
            if (!verdict || std::strcmp(verdict, "ok") != 0)
                return fail(Verdict::kUnreadable, std::string("damaged: ") + (verdict ? verdict : "?"));
        }
        // Best effort: a read-only file stays in its mode; its commits fail and say so.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        if (version == 1) {  // one transaction: a kill leaves version 1 or version 2, never half of it
            rc = exec("BEGIN IMMEDIATE");
            if (rc == SQLITE_OK) rc = exec(kMigrateFrom1);
            if (rc == SQLITE_OK) rc = exec("COMMIT");
            if (rc != SQLITE_OK) return failed(rc);  // closing the connection rolls back
        }
    }

    // Preparing compiles against the real tables, so it must follow the schema's creation or
    // upgrade. It also tests their shape: a missing column, or a key that is not unique, makes ON
    // CONFLICT(key) fail here and not at the first commit.
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK)
        return isDamage(rc) ? failed(rc) : fail(Verdict::kForeign, "progress table: " + errorOf(db_, rc));
    rc = sqlite3_prepare_v3(db_, kUpsertRecord, -1, SQLITE_PREPARE_PERSISTENT, &upsertRecord_, nullptr);
    if (rc != SQLITE_OK)
        return isDamage(rc) ? failed(rc) : fail(Verdict::kForeign, "records table: " + errorOf(db_, rc));
    {
        Stmt q;
        rc = sqlite3_prepare_v2(db_, "SELECT level, millis, vehicle, stars FROM records", -1, &q.s, nullptr);
        if (rc != SQLITE_OK) return isDamage(rc) ? failed(rc) : fail(Verdict::kForeign, errorOf(db_, rc));
        while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
            records_[clampedInt(sqlite3_column_int64(q.s, 0))] = {clampedInt(sqlite3_column_int64(q.s, 1)),
                                                                  clampedInt(sqlite3_column_int64(q.s, 2)),
                                                                  clampedInt(sqlite3_column_int64(q.s, 3))};
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }
    {
        Stmt q;
        rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM progress", -1, &q.s, nullptr);
        if (rc != SQLITE_OK) return isDamage(rc) ? failed(rc) : fail(Verdict::kForeign, errorOf(db_, rc));
        while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
            // Ask for the text before its length, since fetching the text may convert the value
            // and change its size. The explicit length keeps zero bytes inside a key, and a NULL
            // key, which SQLite permits in a TEXT primary key, is loaded as "".
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
            const int len = sqlite3_column_bytes(q.s, 0);
            values_.insert_or_assign(std::string(key ? key : "", key ? len : 0),
                                     clampedInt(sqlite3_column_int64(q.s, 1)));
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }
    // Loading is over: from here on a locked database may hold up a commit for about 10 ms, not
    // the 500 ms allowed while opening.
    sqlite3_busy_timeout(db_, kCommitBusyMs);
    path_ = path;
    return {Verdict::kOk, {}};
}

// May be called repeatedly and on a half-opened store, as finalizing or closing null does nothing.
// attach can get here while a local Stmt is still alive; sqlite3_close_v2 allows that and finishes
// closing once that statement is finalized.
void ProgressStore::detach() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_finalize(upsertRecord_);
    upsertRecord_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void ProgressStore::releaseLock() {
    if (lock_ >= 0) ::close(lock_);  // closing the descriptor drops the flock
    lock_ = -1;
}

// Gives up the lock first, since a store in memory has no claim on the file and another game may
// want it. path_ is set here because attach sets it only on success.
void ProgressStore::fallBackToMemory() {
    releaseLock();
    path_ = kMemoryPath;
    // An SQLite memory database keeps the commit path the same as for a file; a bare map if even that fails.
    if (attach(kMemoryPath).verdict != Verdict::kOk) detach();
}

// Sees a value as soon as setInt has stored it, whether or not it has been committed.
int ProgressStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool ProgressStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// A copy sorted by key, so the result does not depend on the map's own order.
std::vector<std::pair<std::string, int>> ProgressStore::entries() const {
    std::vector<std::pair<std::string, int>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<LevelRecord> ProgressStore::record(int level) const {
    auto it = records_.find(level);
    if (it == records_.end()) return std::nullopt;
    return it->second;
}

// Replaces the level's record whole without judging which is better; that is up to the caller. An
// equal record returns early and leaves nothing to commit.
void ProgressStore::setRecord(int level, const LevelRecord& r) {
    auto it = records_.find(level);
    if (it != records_.end() && it->second == r) return;
    records_[level] = r;
    pendingRecords_[level] = r;
}

void ProgressStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    // Only the last value per key is kept for the commit: setting a key to 5, 6 and 7 between two
    // commits writes one row holding 7.
    auto p = pending_.find(key);
    if (p != pending_.end())
        p->second = value;
    else
        pending_.emplace(std::string(key), value);
}

// Writes all pending changes or none. True means nothing is left pending, also when there was
// nothing to write; false means the changes are kept and the next call tries them all again.
bool ProgressStore::commit() {
    if (pending_.empty() && pendingRecords_.empty()) return true;
    // The store is a bare map here. The pending lists are emptied so they do not grow, and reads
    // still find the values.
    if (!db_) {
        pending_.clear();
        pendingRecords_.clear();
        return true;
    }
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    // IMMEDIATE takes the write lock at the start, so a busy database shows up here, before any
    // row is written.
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        for (const auto& [key, value] : pending_) {
            // A statement that has been stepped must be reset before it accepts new bindings.
            // SQLITE_STATIC makes SQLite use the key's bytes in place, which works because
            // pending_ does not change during the loop.
            sqlite3_reset(upsert_);
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, value);
            rc = sqlite3_step(upsert_);
            if (rc != SQLITE_DONE) break;
            // Back to OK, so that after the loop rc tells success from failure, also when the loop
            // had no entries.
            rc = SQLITE_OK;
        }
        sqlite3_reset(upsert_);
        // Drops the pointers to key bytes before pending_ is cleared and frees them.
        sqlite3_clear_bindings(upsert_);
        if (rc == SQLITE_OK) {
            for (const auto& [level, r] : pendingRecords_) {
                sqlite3_reset(upsertRecord_);
                sqlite3_bind_int(upsertRecord_, 1, level);
                sqlite3_bind_int(upsertRecord_, 2, r.millis);
                sqlite3_bind_int(upsertRecord_, 3, r.vehicle);
                sqlite3_bind_int(upsertRecord_, 4, r.stars);
                rc = sqlite3_step(upsertRecord_);
                if (rc != SQLITE_DONE) break;
                rc = SQLITE_OK;
            }
            sqlite3_reset(upsertRecord_);
        }
        if (rc == SQLITE_OK) rc = exec("COMMIT");
    }
    if (rc == SQLITE_OK) {
        // Counted before the lists are cleared, for the message below.
        const size_t written = pendingCount();
        pending_.clear();
        pendingRecords_.clear();
        if (failCode_ != 0)
            log_.warn("progress: saved again after " + std::to_string(failedCommits_) + " failed commits (" +
                      changes(written) + " written)");
        failCode_ = 0;
        failedCommits_ = 0;
        failReason_.clear();
        return true;
    }
    // Taken before ROLLBACK, whose own result would replace the connection's message.
    const std::string reason = errorOf(db_, rc);
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");  // COMMIT can fail and leave the transaction open
    ++failedCommits_;
    failReason_ = reason;
    // Warns only when the error code changes: 100 failed commits in a row with one code give one
    // line, and the next success reports the 100.
    if (rc != failCode_) {
        failCode_ = rc;
        log_.warn("progress: saving to " + path_ + " failed (" + reason + "); " + changes(pendingCount()) +
                  " kept, retrying at every commit");
    }
    return false;
}

}  // namespace gb
