// Level records: a completed run's time from the end of the count-in, the best time of each level with the
// vehicle that set it, and the record written in the frame that pays the reward.
#include <cstdlib>
#include <optional>
#include <string>

#include "level_run.h"
#include "platform/store/progress_store.h"

using namespace gb;
using test::LevelRun;

namespace {

// One run of the level in the same game (so the records of earlier runs stay).
struct Attempt {
    const char* name;
    int vehicle;
    double drive;     // seconds of driving before the "complete" volume (or before leaving)
    bool crash;       // a crash half-way, then the fail panel and a revive 1.5 s into its window
    double paused;    // seconds (real time) of pause half-way through the drive
    bool completes;   // false: the player leaves before the "complete" volume
    int wantMillis;   // the level's record after the run (−1: none)
    int wantVehicle;  // …and the vehicle kept with it
    bool wantNew;     // the run set the record
};

void play(LevelRun& run, const Attempt& r) {
    run.setPref("SelectedCar", r.vehicle);
    run.game.loadScene("Levels");
    run.game.frame(test::kFrame);
    run.step(3.0);  // the count-in
    ASSERT_TRUE(run.active("Controls"));
    run.gp().ConvertToCar();
    run.step(r.drive / 2);
    if (r.paused > 0) {
        run.gp().SettingssssClicked();  // time stands still (the pause button also shows an advert)
        run.step(r.paused);
        run.gp().Resume();
    }
    if (r.crash) {
        run.gp().FailetoStunt();
        run.step(2.0 + 1.5);
        run.gp().Respawncar();
    }
    run.step(r.drive / 2);
    if (!r.completes) {
        run.game.loadScene("VehicleSelection");  // as the home button's load ends
        run.game.frame(test::kFrame);
        return;
    }
    run.enter(run.car(), run.tagged("complete"));
    run.step(4.0);  // the panel, the count-up and its payout
    ASSERT_TRUE(run.active("CompleteDialog"));
    EXPECT_FALSE(run.gp().payoutDue());
    EXPECT_EQ(run.gp().newRecord(), r.wantNew);
}

}  // namespace

TEST(LevelRecords, TheFastestCompletedRunIsKeptWithItsVehicle) {
    LevelRun run(2);
    // A frame is 1/60 s: a time is right to within two frames.
    const Attempt runs[] = {
        {"first run", 1, 10.0, false, 0, true, 10000, 1, true},
        {"slower run", 3, 12.0, false, 0, true, 10000, 1, false},
        {"faster run", 2, 8.0, false, 0, true, 8000, 2, true},
        {"after a revive: the crash and the fail panel count", 4, 2.0, true, 0, true, 5500, 4, true},
        {"a pause does not count", 5, 4.0, false, 6.0, true, 4000, 5, true},
        {"left before completing", 6, 1.0, false, 0, false, 4000, 5, false},
    };
    for (const Attempt& r : runs) {
        SCOPED_TRACE(r.name);
        play(run, r);
        const std::optional<LevelRecord> kept = run.game.store().record(2);
        ASSERT_TRUE(kept.has_value());
        EXPECT_NEAR(kept->millis, r.wantMillis, 34);
        EXPECT_EQ(kept->vehicle, r.wantVehicle);
        if (r.completes) {
            EXPECT_NEAR(run.gp().runMillis(), 1000 * r.drive + (r.crash ? 3500 : 0), 34);
        }
    }
    EXPECT_FALSE(run.game.store().record(1).has_value()) << "records are per level";
}

TEST(LevelRecords, NoRecordBeforeTheFirstCompletion) {
    LevelRun run(3);
    play(run, {"left", 1, 5.0, false, 0, false, -1, 0, false});
    EXPECT_FALSE(run.game.store().record(3).has_value());
    LevelRun crashed(3);
    crashed.step(3.0);
    crashed.gp().ConvertToCar();
    crashed.gp().FailetoStunt();
    crashed.step(10.0);  // the revive window runs out
    EXPECT_EQ(crashed.gp().runMillis(), -1);
    crashed.game.loadScene("VehicleSelection");
    crashed.game.frame(test::kFrame);
    EXPECT_FALSE(crashed.game.store().record(3).has_value());

    // Completed before the controls appeared: paid, but not a driven run, so no record (not one of 0 ms).
    LevelRun early(3, {{"GameScore", 0}});
    early.step(1.0);
    early.gp().ShowGameComplete();
    early.step(4.0);
    EXPECT_GT(early.pref("GameScore"), 0);
    EXPECT_EQ(early.gp().runMillis(), -1);
    EXPECT_FALSE(early.game.store().record(3).has_value());
}

// The record and the reward are written in the same frame, so the end-of-frame commit saves both or neither:
// when the count-up pays, and when the player leaves before it has.
TEST(LevelRecords, TheRecordIsWrittenInTheFrameThatPaysTheReward) {
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "left before the count-up paid" : "paid by the count-up");
        LevelRun run(5, {{"GameScore", 100}});
        run.step(3.0);
        run.gp().ConvertToCar();
        run.step(7.0);
        run.enter(run.car(), run.tagged("complete"));
        ASSERT_GT(run.gp().runMillis(), 0);
        if (leaveEarly) {
            run.step(1.5);
            run.game.loadScene("VehicleSelection");  // the scene goes before its count-up paid
        }
        int frames = 0;
        while (run.pref("GameScore") == 100 && frames++ < 600) {
            EXPECT_FALSE(run.game.store().record(5).has_value()) << "frame " << frames;
            run.game.frame(test::kFrame);
        }
        ASSERT_GT(run.pref("GameScore"), 100);
        const std::optional<LevelRecord> kept = run.game.store().record(5);
        ASSERT_TRUE(kept.has_value()) << "the frame that paid wrote no record";
        EXPECT_NEAR(kept->millis, 7000, 34);
    }
}
