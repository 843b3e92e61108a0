// platform/store/progress_store.h — the progress store: the game's save file.
//
// Integer values under string keys. Reads and writes work on an in-memory map (loaded whole at open), so a
// write is visible at once to every later read; `commit()` writes the pending changes to SQLite in one
// transaction. The engine commits at the end of each frame, on pause and at quit, so the writes of one frame
// (a payout's "GameScore" and "Best") are saved together or not at all.
//
// Beside the keys, the records table: each level's best run (its time, the vehicle that drove it, its
// stars). Record writes are pending like key writes and go in the same transaction, so a payout and the
// record of the run it pays are saved together or not at all.
//
// On disk: SQLite in WAL mode (synchronous=NORMAL), table progress(key TEXT PRIMARY KEY, value INTEGER NOT
// NULL), table records(level INTEGER PRIMARY KEY, millis, vehicle, stars INTEGER NOT NULL) and table
// meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL) holding ("schema_version", 2). A process crash at any
// moment keeps every committed frame whole and nothing of an uncommitted one.
//
// Schema versions: 1 had the progress and meta tables only; opening a version-1 save adds the records table
// and sets version 2 in one transaction (the progress table is not touched), so a kill leaves the file at
// one version or the other. A save of a newer version than this build's is left untouched: this run keeps
// progress in memory only and says so in one line.
//
// Nothing here throws. Every problem is one plain log line starting with "progress: ":
//  - a file that is not an SQLite database, is damaged, or holds a foreign schema (other tables, no or a
//    nonsensical schema version) is renamed to "<path>.corrupt-<YYYYMMDD-HHMMSS>" (with "-2", "-3"… when that
//    name is taken; its -wal/-shm/-journal companions go along), never deleted, and a fresh store is created;
//  - a file that cannot be opened or created (folder not writable, locked at open, a path through a regular
//    file) is left untouched and the store lives in memory only for this run (path() is then ":memory:");
//  - a commit that fails keeps its pending writes for the next commit (see `commit()`);
//  - a save file is used by one game at a time: open() takes an flock on "<path>.lock" (the kernel drops
//    it when the process ends, however it ends) and keeps it until the store closes; while another game
//    holds it (waited for up to a second) this run keeps progress in memory only and says so;
//  - a missing folder on the way to the save is made, and said.
// These lines are warnings (Log::warn): the window's terminal shows them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gb {

// A level's best run, as the records table keeps it.
struct LevelRecord {
    int millis = 0;   // game time from the end of the count-in to the "complete" volume
    int vehicle = 0;  // the vehicle that drove it, 1-based as "SelectedCar"
    int stars = 0;    // 0 … 3
    bool operator==(const LevelRecord&) const = default;
};

class ProgressStore {
public:
    static constexpr int kSchemaVersion = 2;  // the save format this build writes (and reads up to)

    // Opens (creating the file and its folders if needed) the save file at `path`; ":memory:" gives memory().
    static std::unique_ptr<ProgressStore> open(const std::string& path, Log& log);
    // An empty store that lives in memory only (tests, the scenario runner); commits always succeed.
    static std::unique_ptr<ProgressStore> memory(Log& log);
    // $XDG_DATA_HOME/gearbolt/progress.db (only an absolute XDG_DATA_HOME counts), else
    // $HOME/.local/share/gearbolt/progress.db. The folders are made by open(), not here.
    static std::string defaultPath();

    // Commits what is pending (waiting up to 1 s for a lock); logs the count of changes lost if that fails.
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // The value written last (committed or not), or `fallback` when the key was never written.
    int getInt(std::string_view key, int fallback = 0) const;
    // True once the key has been written (in this run or an earlier one).
    bool hasKey(std::string_view key) const;
    // Visible at once to every later read. Writing the value a key already holds changes nothing.
    void setInt(std::string_view key, int value);
    // Every key written (in this run or an earlier one) with its value, sorted by key.
    std::vector<std::pair<std::string, int>> entries() const;

    // The level's record, or nothing when none was ever written.
    std::optional<LevelRecord> record(int level) const;
    // Replaces the level's record (whether it is better is the caller's rule); visible at once, committed
    // with the key writes of the same frame.
    void setRecord(int level, const LevelRecord& r);

    // Writes every pending change in one transaction; true when nothing is left pending (also when nothing
    // was). On failure (disk full, read-only file or folder, locked by another connection: waits at most 10
    // ms) the transaction is rolled back, the pending writes are kept for the next commit and false is
    // returned. One log line per run of failures: again only after a success or when the reason (SQLite error
    // code) changes; the first success after failures logs one "saved again" line.
    bool commit();
    // Keys and records written since the last successful commit.
    size_t pendingCount() const { return pending_.size() + pendingRecords_.size(); }
    // The save file in use, or ":memory:" for a store that lives in memory (asked for, or fallen back to).
    const std::string& path() const { return path_; }

private:
    enum class Verdict { kOk, kUnreadable, kForeign, kNewer, kUnusable };
    struct Attempt {
        Verdict verdict;
        std::string reason;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    ProgressStore(Log& log, std::string path) : log_(log), path_(std::move(path)) {}
    Attempt attach(const std::string& path);  // opens db_, checks or creates the schema, loads values_
    void detach();                            // closes db_ (pending and values stay)
    void fallBackToMemory();
    void releaseLock();

    Log& log_;
    std::string path_;
    int lock_ = -1;  // descriptor of "<path>.lock" holding its flock, or -1
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* upsertRecord_ = nullptr;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;  // committed + pending
    std::map<std::string, int, std::less<>> pending_;                        // written since the last commit
    std::map<int, LevelRecord> records_;                                     // committed + pending, by level
    std::map<int, LevelRecord> pendingRecords_;                              // written since the last commit
    int failCode_ = 0;  // SQLite error code of the failure last logged; 0 while commits succeed
    std::string failReason_;
    int failedCommits_ = 0;  // failed commits since the last success
};

// The running game's save file: opened from the game's savePath when first asked for (`game.store()`),
// committed by the engine through Persistent, closed with the game.
class GameSave : public Persistent {
public:
    explicit GameSave(Game& game) : store_(ProgressStore::open(game.config().savePath, game.log())) {}

    ProgressStore& store() { return *store_; }
    void commit() override { store_->commit(); }

private:
    std::unique_ptr<ProgressStore> store_;
};

}  // namespace gb
