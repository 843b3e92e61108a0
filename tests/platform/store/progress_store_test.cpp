// Tests of the progress store on real SQLite files in a temporary folder.
#include "platform/store/progress_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace gb {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the test temp dir, removed at the end of the test.
class TempFolder {
public:
    // mkdtemp replaces the X's in the buffer it is given, so the template is a mutable string and
    // dir_ is taken from it only after the call. A failure is reported with EXPECT because gtest's
    // ASSERT macros return from the function, which a constructor does not allow.
    TempFolder() {
        std::string tmpl = testing::TempDir() + "gb_store_XXXXXX";
        char* made = mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        dir_ = tmpl;
    }
    // The error_code overload keeps a failed removal from throwing, since an exception leaving a
    // destructor would end the whole test program.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    // Save files moved aside ("<name>.corrupt-…"), without their -wal/-shm/-journal companions.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // A companion's name contains ".corrupt-" as well, so without this filter one save
            // moved aside together with its WAL would count as two.
            const bool companion =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.find(".corrupt-") != std::string::npos && !companion) out.push_back(e.path().string());
        }
        return out;
    }

private:
    fs::path dir_;
};

// A second, plain SQLite connection to the same file: what is really on disk, and a way to get in the way.
class Raw {
public:
    explicit Raw(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // Waits up to 10 ms for a lock held by another connection before giving up with
        // SQLITE_BUSY, so a test that runs into a lock fails quickly instead of hanging.
        sqlite3_busy_timeout(db_, 10);
    }
    // sqlite3_close refuses to close a connection with unfinished statements, which is why value()
    // and text() finalize theirs before returning. Closing the last connection to a WAL database
    // also folds the WAL into the main file, so when a Raw goes out of scope matters to tests that
    // compare file bytes.
    ~Raw() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // An empty result means there is no row for the key, which tests need to tell apart from a
    // stored 0.
    std::optional<long long> value(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT value FROM progress WHERE key = ?1", -1, &s, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<long long> out;
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return out;
    }
    // Returns the first column of the first row as text, whatever its SQL type, so numbers are
    // compared as strings such as "2". A statement that fails to compile and one that yields no
    // row both give an empty string.
    std::string text(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // When preparing failed, s is still null, and finalizing a null statement does nothing.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the needle twice
// still counts once.
size_t linesWith(const Log& log, std::string_view needle) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.find(needle) != std::string::npos;
    return n;
}

// Binary mode and stream-buffer iterators keep every byte, including zeros and whitespace, so two
// files can be compared exactly.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes at the end of the function, so the bytes are
// written out before the caller opens the path with SQLite.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(ProgressStore, ValuesSurviveCloseAndReopen) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    Log log;
    {
        auto store = ProgressStore::open(path, log);
        EXPECT_EQ(store->path(), path);
        EXPECT_EQ(store->getInt("GameScore"), 0);
        EXPECT_EQ(store->getInt("T_Levels", 1), 1);
        EXPECT_FALSE(store->hasKey("GameScore"));
        store->setInt("GameScore", 200);
        store->setInt("Best", 300);
        store->setInt("Bus3Status", 1);
        EXPECT_TRUE(store->commit());
        // Overwrites the committed 200 with a value that is still pending. Reading -7 after the
        // reopen therefore shows that closing wrote it, while Best at 300 shows that the earlier
        // commit lasted.
        store->setInt("GameScore", -7);
        store->setInt("Min", INT_MIN);
        store->setInt("Max", INT_MAX);
        store->setInt("Zero", 0);  // a key written as 0 exists, unlike one never written
        // no commit: closing writes what is pending
    }
    auto store = ProgressStore::open(path, log);
    EXPECT_EQ(store->getInt("GameScore"), -7);
    EXPECT_EQ(store->getInt("Best"), 300);
    EXPECT_EQ(store->getInt("Bus3Status"), 1);
    EXPECT_EQ(store->getInt("Min"), INT_MIN);
    EXPECT_EQ(store->getInt("Max"), INT_MAX);
    EXPECT_TRUE(store->hasKey("Zero"));
    EXPECT_EQ(store->getInt("Zero", 5), 0);
    EXPECT_EQ(store->getInt("Diamonds", 42), 42);
    EXPECT_EQ(store->pendingCount(), 0u);
    // The streamed front() is evaluated only when the expectation fails, that is when there is at
    // least one line, so an empty log is never indexed.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    Raw raw(path);
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("SELECT value FROM meta WHERE key = 'schema_version'"), "2");
}

TEST(ProgressStore, ReadsSeeWritesBeforeCommitAndCommitsOnlyChanges) {
    Log log;
    auto store = ProgressStore::memory(log);
    EXPECT_EQ(store->path(), ":memory:");
    store->setInt("GameScore", 100);
    EXPECT_EQ(store->getInt("GameScore"), 100);
    // Each read has to see the pending write before it: 100 + 100 makes GameScore 200, and Best
    // becomes 0 + 200. Reads that went only to saved data would give 100 and 0 instead.
    store->setInt("GameScore", store->getInt("GameScore") + 100);
    store->setInt("Best", store->getInt("Best") + store->getInt("GameScore"));
    EXPECT_EQ(store->getInt("GameScore"), 200);
    EXPECT_EQ(store->getInt("Best"), 200);
    EXPECT_TRUE(store->hasKey("Best"));
    EXPECT_EQ(store->pendingCount(), 2u);  // one per key, however often written
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->pendingCount(), 0u);
    store->setInt("GameScore", 200);  // the value it already holds: nothing to save
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->getInt("GameScore"), 200);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ProgressStore, FailedCommitWritesNoneOfItsChangesAndRetryWritesAll) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    Log log;
    auto store = ProgressStore::open(path, log);
    store->setInt("GameScore", 50);
    ASSERT_TRUE(store->commit());

    // The second connection does two jobs here: it plants the trigger that makes the store's
    // commit fail, and it reads the disk independently of what the store holds in memory.
    Raw raw(path);
    // One row of the frame fails mid-transaction, wherever it falls in the write order.
    ASSERT_EQ(raw.exec("CREATE TRIGGER fail_c BEFORE INSERT ON progress WHEN NEW.key = 'c' "
                       "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"),
              SQLITE_OK);
    for (const char* k : {"a", "b", "c", "d"}) store->setInt(k, 1);
    store->setInt("GameScore", 150);
    // Only 'c' is refused, but the frame is one transaction. All five changes (a, b, c, d and
    // GameScore) stay pending, the disk still has 50, and the running game goes on seeing 150.
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->pendingCount(), 5u);
    EXPECT_EQ(store->getInt("GameScore"), 150);
    for (const char* k : {"a", "b", "c", "d"}) EXPECT_FALSE(raw.value(k).has_value()) << k;
    EXPECT_EQ(raw.value("GameScore"), 50);
    EXPECT_EQ(linesWith(log, "injected fault"), 1u);

    ASSERT_EQ(raw.exec("DROP TRIGGER fail_c"), SQLITE_OK);
    // The failed commit kept its changes, so this one writes them without a single setInt being
    // repeated.
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->pendingCount(), 0u);
    for (const char* k : {"a", "b", "c", "d"}) EXPECT_EQ(raw.value(k), 1) << k;
    EXPECT_EQ(raw.value("GameScore"), 150);
    EXPECT_EQ(linesWith(log, "saved again"), 1u);

    // A record that cannot be written holds back the payout of its frame, and the other way round.
    ASSERT_EQ(raw.exec("CREATE TRIGGER fail_r BEFORE INSERT ON records "
                       "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"),
              SQLITE_OK);
    store->setInt("GameScore", 400);
    store->setRecord(4, {61250, 3, 2});
    EXPECT_FALSE(store->commit());
    // One value and one record: both kinds count as pending and share the transaction. The refused
    // record leaves GameScore at 150 on disk rather than letting the 400 through alone.
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_EQ(store->record(4), (LevelRecord{61250, 3, 2}));  // still visible to the run
    EXPECT_EQ(raw.value("GameScore"), 150);
    EXPECT_EQ(raw.text("SELECT count(*) FROM records"), "0");
    ASSERT_EQ(raw.exec("DROP TRIGGER fail_r"), SQLITE_OK);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(raw.value("GameScore"), 400);
    EXPECT_EQ(raw.text("SELECT millis || ' ' || vehicle || ' ' || stars FROM records WHERE level = 4"),
              "61250 3 2");
}

TEST(ProgressStore, RecordsAreSeenAtOnceAndSurviveReopen) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    Log log;
    {
        auto store = ProgressStore::open(path, log);
        EXPECT_FALSE(store->record(1).has_value());
        store->setRecord(1, {42000, 2, 1});
        // INT_MAX in the time field checks that the largest int passes through the database
        // unchanged.
        store->setRecord(20, {INT_MAX, 10, 3});
        EXPECT_EQ(store->record(1), (LevelRecord{42000, 2, 1}));
        EXPECT_EQ(store->pendingCount(), 2u);
        EXPECT_TRUE(store->commit());
        store->setRecord(1, {42000, 2, 1});  // what it already holds: nothing to save
        EXPECT_EQ(store->pendingCount(), 0u);
        store->setRecord(1, {39990, 5, 2});  // no commit: closing writes it
    }
    auto store = ProgressStore::open(path, log);
    // The pending record replaced the committed one for level 1 completely: time, vehicle and
    // stars all come from the last call.
    EXPECT_EQ(store->record(1), (LevelRecord{39990, 5, 2}));
    EXPECT_EQ(store->record(20), (LevelRecord{INT_MAX, 10, 3}));
    EXPECT_FALSE(store->record(2).has_value());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Rows of a table, one "a|b|…" line each, in a fixed order.
std::string dump(Raw& raw, const char* table) {
    // The inner query turns each row into key|value, and group_concat joins the rows with newlines
    // (char(10)), because text() returns only a single cell. A whole table can then be compared as
    // one string. The table name is pasted into the SQL, since a name cannot be a bound parameter.
    return raw.text(
        (std::string("SELECT group_concat(row, char(10)) FROM (SELECT key || '|' || value AS row FROM ") +
         table + " ORDER BY key)")
            .c_str());
}

// A save written by the store before it had records (schema version 1).
const std::string kVersion1Save =
    std::string(GEARBOLT_SOURCE_DIR) + "/tests/platform/store/fixtures/progress-v1.db";

TEST(ProgressStore, AVersionOneSaveGainsTheRecordsTableAndKeepsEveryKey) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    // Works on a copy, because opening the save upgrades it in place and the fixture has to stay
    // at version 1 for later runs.
    fs::copy_file(kVersion1Save, path);
    std::string before;
    {
        // This connection is closed at the end of the block, so the store opens the save with no
        // other connection on it.
        Raw raw(path);
        before = dump(raw, "progress");
        ASSERT_FALSE(before.empty());
    }
    Log log;
    {
        auto store = ProgressStore::open(path, log);
        EXPECT_EQ(store->path(), path);
        EXPECT_EQ(store->getInt("GameScore"), 1500);
        EXPECT_EQ(store->getInt("Best"), 2700);
        EXPECT_EQ(store->getInt("T_Levels"), 4);
        EXPECT_EQ(store->getInt("camber2"), -3);
        EXPECT_FALSE(store->record(3).has_value());
        EXPECT_EQ(store->pendingCount(), 0u);
        Raw raw(path);  // migrated at open, before any commit of the run
        EXPECT_EQ(raw.text("SELECT value FROM meta WHERE key = 'schema_version'"), "2");
        // The upgrade may add the records table and raise the version, but every row of progress
        // has to come through unchanged.
        EXPECT_EQ(dump(raw, "progress"), before);
        // Left uncommitted on purpose: the store's close has to save a record into the table that
        // the upgrade has just made.
        store->setRecord(3, {51230, 1, 0});
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(dir.keptAside().empty());
    auto again = ProgressStore::open(path, log);
    EXPECT_EQ(again->record(3), (LevelRecord{51230, 1, 0}));
    EXPECT_EQ(again->getInt("GameScore"), 1500);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(ProgressStore, AKilledMigrationLeavesTheOldVersionOrTheNew) {
    const unsigned seed = std::random_device{}();
    // The seed is printed with any failure so that the same series of delays can be tried again,
    // though the scheduler still decides where each kill lands.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);  // from the moment the child starts opening
    // Memory mapped as shared stays common to parent and child after fork. An ordinary variable
    // would be copied, and the parent would never see the child's store.
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* opening = new (shared) std::atomic<int>(0);
    std::string before;
    {
        Raw raw(kVersion1Save);
        before = dump(raw, "progress");
    }
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder dir;
        const std::string path = dir.file("progress.db");
        fs::copy_file(kVersion1Save, path);
        // Cleared before the fork, so that the parent waits for this round's child and not for a
        // flag left by the last one.
        opening->store(0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log log;
            // Set just before the open, so the random delay is measured from there and not from
            // the fork, whose own cost varies.
            opening->store(1);
            auto store = ProgressStore::open(path, log);
            for (;;) pause();  // killed with the save open
        }
        while (opening->load() == 0) std::this_thread::yield();
        // A delay of 0 to 20 ms lets the kill land before, during or after the upgrade, and the
        // checks below accept each of these.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        // SIGKILL cannot be caught, so no destructor runs in the child and the store gets no
        // chance to finish or tidy up.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it is gone, and its file locks with it, before the
        // save is opened here.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        {
            Raw raw(path);
            const std::string version = raw.text("SELECT value FROM meta WHERE key = 'schema_version'");
            const std::string records =
                raw.text("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'records'");
            // The version number and the table have to change together. Version 2 without records,
            // or version 1 with it, would mean the upgrade was split over more than one
            // transaction.
            EXPECT_TRUE((version == "1" && records == "0") || (version == "2" && records == "1"))
                << "version " << version << ", records table " << records;
            EXPECT_EQ(dump(raw, "progress"), before);
        }
        Log log;
        // Opening after the kill has to work from either state: it upgrades a save still at
        // version 1 and simply uses one already at version 2, logging nothing in both cases.
        auto store = ProgressStore::open(path, log);
        EXPECT_EQ(store->path(), path);
        EXPECT_EQ(store->getInt("GameScore"), 1500);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_TRUE(dir.keptAside().empty());
    }
    munmap(shared, sizeof(std::atomic<int>));
}

TEST(ProgressStore, ANewerSaveIsLeftUntouchedAndOnlyOneNoneOfOursIsKeptAside) {
    std::string v2;
    {
        TempFolder scratch;
        Log log;
        {
            auto s = ProgressStore::open(scratch.file("p.db"), log);
            s->setInt("GameScore", 77);
        }
        // Read after the store has closed, when SQLite has folded the WAL into the main file.
        // Copying that one file then gives each case a complete save holding GameScore 77.
        v2 = slurp(scratch.file("p.db"));
    }
    struct Case {
        const char* name;
        const char* change;  // SQL run on a fresh save of this build
        bool newer;          // else: none of ours, kept aside
    };
    // A version above 2 counts as newer, whatever tables come with it. Zero, negative and text
    // versions are not ours, and neither is a known version whose tables disagree with it: 2 needs
    // the records table and 1 must not have it.
    const std::vector<Case> cases = {
        {"version 3 with a table of its own",
         "UPDATE meta SET value = 3; CREATE TABLE ghosts(level INTEGER, data BLOB)", true},
        {"version 1000", "UPDATE meta SET value = 1000", true},
        {"version 0", "UPDATE meta SET value = 0", false},
        {"version -2", "UPDATE meta SET value = -2", false},
        {"version as text", "UPDATE meta SET value = 'two'", false},
        {"version 2 without records", "DROP TABLE records", false},
        {"version 1 with records", "UPDATE meta SET value = 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.file("progress.db");
        spit(path, v2);
        {
            Raw raw(path);
            ASSERT_EQ(raw.exec(c.change), SQLITE_OK);
            ASSERT_EQ(raw.exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);  // all of it in the one file
        }
        // Taken after the change and the journal switch, so that any later difference in the file
        // can come only from the store.
        const std::string bytes = slurp(path);
        Log log;
        {
            auto store = ProgressStore::open(path, log);
            // The file holds 77, but nothing is read from a save that is not accepted, so the game
            // starts from 0.
            EXPECT_EQ(store->getInt("GameScore"), 0);
            store->setInt("GameScore", 5);
            store->setRecord(1, {1000, 1, 1});
            // The commit succeeds in both outcomes. For a newer save it reaches only the store in
            // memory, which the byte comparison after closing confirms.
            EXPECT_TRUE(store->commit());
            if (c.newer) {
                EXPECT_EQ(store->path(), ":memory:");
            } else {
                EXPECT_EQ(store->path(), path);
            }
        }
        // Exactly one line per open: the writes, the commit and the close that follow must add
        // nothing to the log.
        ASSERT_EQ(log.lines().size(), 1u);
        if (c.newer) {
            EXPECT_EQ(log.lines()[0].rfind("progress: save file " + path + " is from a newer Gearbolt", 0),
                      0u)
                << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("this run keeps progress in memory only"), std::string::npos)
                << log.lines()[0];
            EXPECT_EQ(slurp(path), bytes);
            EXPECT_TRUE(dir.keptAside().empty());
        } else {
            EXPECT_NE(log.lines()[0].find("is not a Gearbolt save"), std::string::npos) << log.lines()[0];
            const auto aside = dir.keptAside();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(slurp(aside[0]), bytes);
        }
    }
}

TEST(ProgressStore, LockedCommitKeepsWritesLogsOncePerRunOfFailuresAndRetries) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    Log log;
    auto store = ProgressStore::open(path, log);
    Raw other(path);
    // Works as root too: the lock, not permission bits, makes the commit fail.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_TRUE(store->commit());  // nothing pending: no transaction, so the lock is not even touched

    store->setInt("GameScore", 10);
    store->setInt("Best", 10);
    // Five failing frames in a row give one log line, not five, yet each is counted: the message
    // after the recovery says 5.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_EQ(store->getInt("GameScore"), 10);
    EXPECT_EQ(linesWith(log, "progress: saving to " + path + " failed (database is locked)"), 1u);

    // The transaction held nothing, so this COMMIT only releases the lock.
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(other.value("GameScore"), 10);
    EXPECT_EQ(other.value("Best"), 10);
    EXPECT_EQ(linesWith(log, "progress: saved again after 5 failed commits"), 1u);

    // After a success, a new failure is news again.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("GameScore", 20);
    EXPECT_FALSE(store->commit());
    EXPECT_FALSE(store->commit());
    // The count covers the whole log: one line from the first run of failures and one from this
    // run, although two commits failed here.
    EXPECT_EQ(linesWith(log, "failed (database is locked)"), 2u);
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    store.reset();  // closing commits what is pending
    EXPECT_EQ(other.value("GameScore"), 20);
}

// The child process plays frames until killed: frame k writes "a" = k, "frame" = k, level 1's record
// (k ms) and "b" = k, and commits.
[[noreturn]] void playFramesUntilKilled(const std::string& path, std::atomic<int>* lastCommitted) {
    Log log;
    auto store = ProgressStore::open(path, log);
    // A limit of its own keeps the child from running forever if the parent dies. It is longer
    // than the parent's 5 s wait, so normally the kill comes first.
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int k = store->getInt("frame") + 1; std::chrono::steady_clock::now() < stop; ++k) {
        store->setInt("a", k);
        store->setInt("frame", k);
        store->setRecord(1, {k, k % 10 + 1, k % 4});  // a frame that pays a level also sets its record
        store->setInt("b", k);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // program. The codes 2 and 3 tell a failed commit from a timeout in the parent's status
        // message.
        if (!store->commit()) _exit(2);
        // Published only after commit() returned true, so the number never runs ahead of what the
        // store has promised to keep.
        lastCommitted->store(k);
    }
    _exit(3);  // never killed: the parent gave up
}

TEST(ProgressStore, KillAtAnyMomentKeepsWholeFramesAndNothingOfALaterOne) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* lastCommitted = new (shared) std::atomic<int>(0);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    int before = 0;
    for (int round = 0; round < 6; ++round) {
        lastCommitted->store(before);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) playFramesUntilKilled(path, lastCommitted);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits for at least one new commit, so every round has a promise to check, then adds a
        // random delay so that the kill can fall anywhere within a later frame.
        while (lastCommitted->load() <= before && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Death by signal proves that the child was still playing. An exit of its own would mean
        // that a commit failed or that time ran out.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with status " << status;
        const int acknowledged = lastCommitted->load();
        ASSERT_GT(acknowledged, before) << "child never committed a frame";

        Log log;
        auto store = ProgressStore::open(path, log);
        const int frame = store->getInt("frame");
        // "a" is set before "frame" and "b" after the record, so a frame saved only in part would
        // leave these values unequal.
        EXPECT_EQ(store->getInt("a"), frame) << "round " << round;
        EXPECT_EQ(store->getInt("b"), frame) << "round " << round;
        const LevelRecord kept = store->record(1).value_or(LevelRecord{});
        EXPECT_EQ(kept, (LevelRecord{frame, frame % 10 + 1, frame % 4})) << "round " << round;
        EXPECT_GE(frame, acknowledged) << "a commit that returned true was lost";
        // The child can die after a commit but before publishing its number. With 57 acknowledged
        // the save may hold frame 57 or 58, but never 56 or 59.
        EXPECT_LE(frame, acknowledged + 1) << "a frame appeared that was never written";
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        // Takes the frame found on disk, not the acknowledged one, because the next child carries
        // on from there.
        before = frame;
    }
    EXPECT_TRUE(dir.keptAside().empty());
    munmap(shared, sizeof(std::atomic<int>));
}

TEST(ProgressStore, UnreadableFileIsKeptAsideAndStoreStartsFresh) {
    // A fixed seed gives the same noise and the same damage in every run.
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    std::string damaged, foreign, foreignWal;
    {
        TempFolder scratch;
        Log log;
        {
            auto s = ProgressStore::open(scratch.file("p.db"), log);
            for (int i = 0; i < 200; ++i) s->setInt("key" + std::to_string(i), i);
        }
        damaged = slurp(scratch.file("p.db"));  // a real save with every byte after the header overwritten
        // The first 100 bytes are SQLite's file header. Leaving them intact means the file still
        // looks like a database, so the damage shows only once its pages are read.
        for (size_t i = 100; i < damaged.size(); ++i) damaged[i] = static_cast<char>(rng());

        Raw raw(scratch.file("other.db"));  // another program's database, its last writes still in the WAL
        // With automatic checkpoints off, the table and its row stay in the WAL. Both files are
        // read while this connection is open, since closing it would fold the WAL in and delete
        // it.
        ASSERT_EQ(raw.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ada')"),
                  SQLITE_OK);
        foreign = slurp(scratch.file("other.db"));
        foreignWal = slurp(scratch.file("other.db-wal"));
        ASSERT_FALSE(foreignWal.empty());
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string wal;  // a -wal file lying beside it, if any
        const char* says;
    };
    const std::vector<Case> cases = {
        {"random bytes", noise, "", "was unreadable"},
        {"text file", "GameScore=100\nDiamonds=5\n", "", "was unreadable"},
        {"one byte", "x", "", "was unreadable"},
        {"damaged pages", damaged, "", "was unreadable"},
        {"foreign schema", foreign, foreignWal, "is not a Gearbolt save"},
        {"random bytes beside a stale WAL", noise, foreignWal, "was unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.file("progress.db");
        spit(path, c.bytes);
        // SQLite finds a WAL by its name alone, the database path plus "-wal", so this is enough
        // to make it belong to the save.
        if (!c.wal.empty()) spit(path + "-wal", c.wal);
        Log log;
        {
            auto store = ProgressStore::open(path, log);
            EXPECT_EQ(store->path(), path);
            EXPECT_FALSE(store->hasKey("GameScore"));
            store->setInt("GameScore", 5);
            EXPECT_TRUE(store->commit());
        }
        const auto aside = dir.keptAside();
        ASSERT_EQ(aside.size(), 1u);
        if (c.wal.empty() || c.bytes == noise) {  // (SQLite folds a readable WAL into its database on close)
            EXPECT_EQ(slurp(aside[0]), c.bytes);
            if (!c.wal.empty()) {
                // The WAL has to move aside along with its database. Left behind, it would lie
                // beside the fresh save under the name SQLite looks for.
                EXPECT_EQ(slurp(aside[0] + "-wal"), c.wal);
            }
        }
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 can match only at the very start, so this checks the beginning of
        // the line.
        EXPECT_EQ(log.lines()[0].rfind("progress: save file " + path + " " + c.says, 0), 0u)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("kept it as " + aside[0] + " and started fresh"), std::string::npos)
            << log.lines()[0];

        auto again = ProgressStore::open(path, log);
        EXPECT_EQ(again->getInt("GameScore"), 5);
        // Still the one line from before: the fresh save is accepted on reopening and nothing more
        // is moved aside.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(ProgressStore, SecondUnreadableFileNeverOverwritesTheFirstKeptOne) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    Log log;
    spit(path, "first broken save");
    // Opening moves the broken file aside and puts a fresh save at the path. The reset closes that
    // save, so the next spit can replace it with another broken one.
    ProgressStore::open(path, log).reset();
    spit(path, "second broken save");
    ProgressStore::open(path, log).reset();
    const auto aside = dir.keptAside();
    ASSERT_EQ(aside.size(), 2u);  // within the same second the second name gets a counter
    std::vector<std::string> kept = {slurp(aside[0]), slurp(aside[1])};
    // Sorted because a directory iterator promises no order, so either file may come first.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken save", "second broken save"}));
    EXPECT_EQ(linesWith(log, "and started fresh"), 2u);
}

TEST(ProgressStore, FileThatCannotBeMadeOrOpenedFallsBackToMemoryAndIsLeftAlone) {
    TempFolder dir;
    Log log;
    spit(dir.file("not_a_folder"), "plain file");
    // A path through a regular file cannot be created, even by root.
    auto store = ProgressStore::open(dir.file("not_a_folder") + "/progress.db", log);
    EXPECT_EQ(store->path(), ":memory:");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("this run keeps progress in memory only"), std::string::npos)
        << log.lines()[0];
    store->setInt("GameScore", 3);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->getInt("GameScore"), 3);

    // A good save that is locked at open (not in WAL mode, so even reading waits) is never sent aside.
    const std::string path = dir.file("progress.db");
    {
        Raw raw(path);
        ASSERT_EQ(
            raw.exec(
                "CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "INSERT INTO meta VALUES('schema_version', 1); INSERT INTO progress VALUES('GameScore', 9)"),
            SQLITE_OK);
    }
    Raw holder(path);
    // The uncommitted insert and the exclusive lock keep the store from reading the file at all.
    // It has to treat that as unavailable, not as damaged, or a good save would be moved away.
    ASSERT_EQ(holder.exec("BEGIN EXCLUSIVE; INSERT INTO progress VALUES('x', 1)"), SQLITE_OK);
    log.clear();
    auto locked = ProgressStore::open(path, log);
    EXPECT_EQ(locked->path(), ":memory:");
    EXPECT_EQ(linesWith(log, "cannot use save file " + path), 1u);
    EXPECT_TRUE(dir.keptAside().empty());
    ASSERT_EQ(holder.exec("ROLLBACK"), SQLITE_OK);
    locked.reset();
    // The save was left in place, so once the lock is gone its 9 is there again.
    EXPECT_EQ(ProgressStore::open(path, log)->getInt("GameScore"), 9);
}

TEST(ProgressStore, DefaultPathFollowsXdgDataHomeAndOpenMakesTheFolders) {
    TempFolder dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned. After that the
    // pointers serve only to tell whether the variables were set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    EXPECT_EQ(ProgressStore::defaultPath(), dir.file("data") + "/gearbolt/progress.db");
    {
        Log log;
        auto store = ProgressStore::open(ProgressStore::defaultPath(), log);
        EXPECT_EQ(store->path(), ProgressStore::defaultPath());
        store->setInt("g", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(dir.file("data") + "/gearbolt/progress.db"));

    // A relative XDG_DATA_HOME counts as unset, so the path falls back to .local/share under HOME,
    // just as it does below with the variable removed.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(ProgressStore::defaultPath(), "/home/player/.local/share/gearbolt/progress.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProgressStore::defaultPath(), "/home/player/.local/share/gearbolt/progress.db");

    // No else is needed here, since the variable has already been removed above. HOME was set by
    // the test, so it does need one.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
// Two games on one save each wrote the absolute values they had loaded, and one's earnings were lost: the
// second store keeps to memory while the first holds the save, and the lock goes with its holder.
TEST(ProgressStore, ASaveIsUsedByOneStoreAtATimeAndTheLockGoesWithItsHolder) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    Log log;
    {
        auto first = ProgressStore::open(path, log);
        first->setInt("GameScore", 500);
        ASSERT_TRUE(first->commit());
        log.clear();
        // Both stores live in one process here, so the lock has to keep out a second store of the
        // same process too, and the message names this very process.
        auto second = ProgressStore::open(path, log);
        EXPECT_EQ(second->path(), ":memory:");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(
            log.lines()[0].find("is in use by another running game (process " + std::to_string(getpid())),
            std::string::npos)
            << log.lines()[0];
        second->setInt("GameScore", 1);
        second->commit();
        // Left pending, so the 1000 read below also shows that the holder still wrote to the file
        // on closing, after the second store had been turned away.
        first->setInt("GameScore", 1000);
    }
    // Closed: the next store has the save, with the holder's last value.
    log.clear();
    EXPECT_EQ(ProgressStore::open(path, log)->getInt("GameScore"), 1000);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

    // A process that dies holding the save lets go of it with its death.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        Log childLog;
        auto held = ProgressStore::open(path, childLog);
        // Reports 'y' only if the child got the file itself. A child that fell back to memory
        // would hold no lock, and the checks that follow would prove nothing.
        char c = held->path() == path ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has opened the save, so the parent's attempt cannot get there first.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    log.clear();
    EXPECT_EQ(ProgressStore::open(path, log)->path(), ":memory:") << "the child holds it";
    kill(child, SIGKILL);
    // The kill only sends the signal. Waiting for the child ensures that it has ended and its lock
    // is gone before the save is opened again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    log.clear();
    EXPECT_EQ(ProgressStore::open(path, log)->path(), path);
    EXPECT_TRUE(log.lines().empty());
}

// A save path the store cannot use says so in one line; one in a missing folder makes it and says where.
TEST(ProgressStore, AFolderAsTheSaveIsRefusedAndAMissingFolderIsMadeAndNamed) {
    TempFolder dir;
    Log log;
    fs::create_directories(dir.file("saves"));
    // The temporary store is destroyed at the end of the statement, so nothing stays open between
    // these checks.
    EXPECT_EQ(ProgressStore::open(dir.file("saves"), log)->path(), ":memory:");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "progress: cannot use save file " + dir.file("saves") +
                                  " (it is a folder); this run keeps progress in memory only");

    log.clear();
    // Neither a nor a/b exists yet: both are made, but the single log line names only the folder
    // that holds the save.
    const std::string deep = dir.file("a/b/progress.db");
    EXPECT_EQ(ProgressStore::open(deep, log)->path(), deep);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "progress: made the folder " + dir.file("a/b") + " for the save file");
    log.clear();
    ProgressStore::open(deep, log);
    EXPECT_TRUE(log.lines().empty()) << "said only when it was made";
}

}  // namespace gb
