// The drift challenge, the time trial, the stunt failure and its revives, and the skip.
#include "ads/reward_dispatch.h"
#include "city_fixture.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace gb;
using test::CityRun;

namespace {
// Reaches the last gate of a drift run on `course` with this score.
void driveDrift(CityRun& run, int course, float score) {
    run.gc().SetCourseForTools(course);
    run.gc().StartDriftingMode();
    run.passGates(course, 0, 2);
    // The score is set before the last gate because the run is judged there. passGates leaves out
    // the end of its range, so 0 to 2 keeps gate 2 for the last call.
    run.s().driftAdd = score;
    run.frames(1);
    run.passGates(course, 2, 3);
}
}  // namespace

TEST(FreeRoamDrift, OfferAndStart) {
    CityRun run({{"MusicActive", 1}});
    auto& gc = run.gc();
    gc.SetCourseForTools(2);
    gc.TotalDriftDistance[2] = 12.5f;
    run.enter("driftCheckpoint");
    // The reward grows with the course index: 502 for course 2 here, 501 for course 1 in the
    // judging test.
    EXPECT_EQ(run.text("DriftRewardText"), "502");
    EXPECT_EQ(run.text("totalDriftTextpanel"), "12.5");
    gc.StartDriftingMode();
    EXPECT_EQ(VehicleSettings::of(run.game).behaviorType, int(BehaviorType::Drift));
    EXPECT_TRUE(run.active("driftmode_UI"));
    EXPECT_EQ(run.text("TotalDriftText"), "12.5");
    EXPECT_EQ(run.text("_TotalCheckpoints"), "0 / 3");
    EXPECT_FLOAT_EQ(run.s().driftAdd, 0);
    EXPECT_TRUE(run.s().isDrifting);
    // The score and the distance are cut to whole numbers, not rounded: 137.8 shows as 137 and
    // 42.9 as 42. The score is also past the 12.5 target, which turns the label green.
    run.s().driftAdd = 137.8f;
    run.d().driftdistance = 42.9f;
    run.frames(1);
    EXPECT_EQ(run.text("driftAddText"), "137/");
    EXPECT_EQ(run.text("driftDistanceText"), "42");
    EXPECT_EQ(run.obj("driftAddText").get<Text>()->color, Color(0, 1, 0, 1)) << "target reached: green";
}

TEST(FreeRoamDrift, JudgedAtTheLastCheckpointExactTargetWins) {
    struct Case {
        float score;
        bool wins;
    };
    // The target of course 1 is 50 here, and 49.9 shows that a score is not rounded up to reach
    // it.
    for (const Case c : {Case{50, true}, Case{49.9f, false}, Case{80, true}}) {
        CityRun run({{"GameScore", 100}});
        driveDrift(run, 1, c.score);
        EXPECT_EQ(run.gc().runResult().outcome,
                  c.wins ? CourseRunResult::Outcome::Complete : CourseRunResult::Outcome::Failed)
            << c.score;
        EXPECT_EQ(run.active("FailPanel"), !c.wins) << c.score;
        // The outcome is known at the gate, but the completion panel and the payment are checked
        // only after this wait. A win ends at 100 + 1000 + 501 = 1601.
        run.step(2.5);
        EXPECT_FALSE(run.active("driftmode_UI"));
        // A won drift pays the drift reward its offer showed (501), plus the first-completion bonus.
        EXPECT_EQ(run.pref("GameScore"), c.wins ? 100 + 1000 + 501 : 100) << c.score;
        EXPECT_EQ(run.active("GameCompletePanel"), c.wins);
    }
}

TEST(FreeRoamDrift, ASecondDriftRunIsWinnableAndStartsUnjudged) {
    CityRun run;
    driveDrift(run, 1, 60);
    run.step(2.5);
    EXPECT_FLOAT_EQ(run.s().driftingVal, 1) << "the multiplier is back to 1";
    run.gc().LeaveCurrentLevel();
    run.gc().SetCourseForTools(3);
    run.gc().StartDriftingMode();
    EXPECT_NE(run.obj("driftAddText").get<Text>()->color, Color(0, 1, 0, 1)) << "the labels start unjudged";
    run.vc().speed = 30;
    // The meter is called directly; a verdict left over from the first run would show as a score
    // stuck at 0.
    run.car().get<DriftScript>()->driftMeter(run.vc(), 0.5f);
    EXPECT_GT(run.s().driftAdd, 0) << "the score grows";
}

TEST(FreeRoamDrift, MultiplierCostsADiamond) {
    CityRun run({{"Diamonds", 2}});
    run.gc().drift2x();
    run.gc().drift2x();
    // Two diamonds pay for the first two calls. The third finds none left, so the multiplier has
    // to stay at 5 and the balance at 0.
    run.gc().drift2x();
    EXPECT_FLOAT_EQ(run.s().driftingVal, 5);
    EXPECT_EQ(run.pref("Diamonds"), 0);
    EXPECT_EQ(run.text("totalDiamondsText"), "0");
}

TEST(FreeRoamDrift, MusicSwapsOnlyWithMusicOn) {
    for (int music : {0, 1}) {
        CityRun run({{"MusicActive", music}});
        AudioSource& city = *run.obj("GameSound").get<AudioSource>();
        AudioSource& drift = *run.obj("DriftSound").get<AudioSource>();
        // Neither value is 0 or 1, the volumes the swap writes, so a volume left alone can be told
        // from one that was set.
        city.volume = 0.7f;
        drift.volume = 0.3f;
        driveDrift(run, 1, 10);  // fails: the drift music plays on until the run is left
        EXPECT_FLOAT_EQ(city.volume, music ? 0 : 0.7f) << music;
        EXPECT_FLOAT_EQ(drift.volume, music ? 1 : 0.3f) << music;
        EXPECT_EQ(drift.isPlaying(), music == 1);
        run.gc().LeaveCurrentLevel();
        EXPECT_FLOAT_EQ(city.volume, music ? 1 : 0.7f) << music;
        EXPECT_FALSE(drift.isPlaying());
        driveDrift(run, 2, 60);  // won: the city music comes back at once
        EXPECT_FLOAT_EQ(city.volume, music ? 1 : 0.7f) << music;
        EXPECT_FLOAT_EQ(drift.volume, music ? 0 : 0.3f) << music;
    }
}

TEST(FreeRoamTimeTrial, CountsDownStandsStillAtTimeScaleZeroAndTimesOutOnce) {
    CityRun run({{"Diamonds", 1}}, 1, "interstitial=ready rewarded=none");
    auto& gc = run.gc();
    gc.SetCourseForTools(4);
    // The time is in seconds and shows in the middle field, so 3 reads 00:03:00.
    gc.TimeArray[4] = 3;
    run.enter("timemode");
    EXPECT_EQ(run.text("_timetocompleteText"), "00:03:00");
    EXPECT_EQ(run.text("_checkpointCashText"), "500");
    gc.Increase5Seconds();
    EXPECT_EQ(run.pref("Diamonds"), 1) << "no countdown to add to: free";
    gc.StartTimeTrialMode();
    EXPECT_TRUE(run.active("Timemode_UI"));
    run.step(1.0);
    EXPECT_EQ(run.text("TimeText"), "00:02:00");
    run.game.setTimeScale(0);
    // Five seconds would more than use up the two that remain if the countdown ran on real time.
    run.step(5);
    EXPECT_EQ(run.text("TimeText"), "00:02:00") << "a paused game loses no time";
    run.game.setTimeScale(1);
    // One diamond buys 10 s: 2 + 10 = 12 are left, so 11.5 s later the run is still alive and one
    // second more ends it.
    gc.Increase5Seconds();
    EXPECT_EQ(run.pref("Diamonds"), 0);
    run.step(11.5);
    EXPECT_FALSE(run.active("FailPanelTimeMode")) << "+10 s";
    run.step(1.0);
    EXPECT_TRUE(run.active("FailPanelTimeMode"));
    EXPECT_TRUE(run.s().isTimeTaskComplete);
    EXPECT_FALSE(run.gate(4, 0).activeInHierarchy()) << "the course's checkpoints are hidden";
    EXPECT_EQ(gc.runResult().reason, "time ran out");
    // The advert is due one second after the failure, and the longer wait after closing it shows
    // that the failure is handled once.
    run.step(1.1);
    EXPECT_EQ(run.advert(), AdFullScreenView::Kind::Interstitial) << "one advert a second later";
    run.closeAdvert();
    run.step(5);
    EXPECT_EQ(run.advert(), AdFullScreenView::Kind::None) << "and no more";
    // Retrying repeats the course with its full time and only the first checkpoint shown.
    gc.PlayTimeModeAgain();
    EXPECT_TRUE(run.gate(4, 0).activeInHierarchy());
    EXPECT_FALSE(run.gate(4, 1).activeInHierarchy());
    EXPECT_FALSE(run.s().isTimeTaskComplete);
}

TEST(FreeRoamTimeTrial, CompletesInTimeAndTheTimeStaysShown) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(1);
    gc.StartTimeTrialMode();
    run.step(2.0);
    run.passGates(1);
    // Read right after the last gate; if the countdown ran on, the text would differ three seconds
    // later.
    const std::string shown = run.text("TimeText");
    EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete);
    run.step(3);
    EXPECT_EQ(run.text("TimeText"), shown);
    EXPECT_FALSE(run.active("FailPanelTimeMode"));
    EXPECT_EQ(run.pref("GameScore"), 200 + 1000);
}

TEST(FreeRoamStunt, StartUsesTheStuntStartAndAllWheelDriveAndEndRestoresIt) {
    CityRun run;
    auto& gc = run.gc();
    // A drive type other than all-wheel, so that the change at the start and the return at the end
    // can both be seen.
    run.vc().driveType = int(DriveType::Front);
    gc.SetCourseForTools(8);
    gc.StartStuntMode();
    EXPECT_TRUE(run.active("Stunts"));
    EXPECT_EQ(run.s().SelectedPoint.get(), &run.course(8));
    EXPECT_NEAR(distance(run.car().position(), run.obj("StuntPosition").position()), 0, 0.01f);
    EXPECT_EQ(run.vc().driveType, int(DriveType::AllWheel));
    run.passGates(8);
    run.step(2.5);
    gc.StuntModeComplete();
    EXPECT_FALSE(run.obj("CheckPointsLevels").child(8)->activeInHierarchy());
    EXPECT_NEAR(distance(run.car().position(), run.obj("carPosition").position()), 0, 0.01f);
    EXPECT_EQ(run.vc().driveType, int(DriveType::Front)) << "the car's own drive type";
    EXPECT_FALSE(run.s().isStunt);
    EXPECT_TRUE(run.active("All_Check_Point"));
    EXPECT_TRUE(run.active("Stunts")) << "the stunt area stays";
}

TEST(FreeRoamStunt, ReviveWindowCountsDownAndASecondFailureRestartsIt) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(9);
    gc.StartStuntMode();
    run.passGates(9, 0, 1);
    run.enter("CheckPointsLevels/#9/Finish");
    Button& revive = *run.obj("ReviveButton").get<Button>();
    EXPECT_EQ(run.text("counterText"), "5");
    // The wait ends 0.02 s past a whole second so that the tick due at that second is counted too:
    // two ticks take 5 to 3.
    run.step(2.02);
    EXPECT_EQ(run.text("counterText"), "3");
    gc.RespawnCar();
    EXPECT_NEAR(distance(run.car().position(), run.gate(9, 0).position()), 0, 0.01f) << "at the last gate";
    EXPECT_EQ(run.s().currentPoint, 1) << "the count goes on";
    run.enter("CheckPointsLevels/#9/Finish");
    EXPECT_EQ(run.text("counterText"), "5") << "a new window";
    // The first window, opened about 2 s earlier, would close 6 s after its own failure, about 4 s
    // into this wait. The button still working shows that the first window did not run on.
    run.step(5.02);
    EXPECT_EQ(run.text("counterText"), "0");
    EXPECT_TRUE(revive.interactable) << "the old window ended nothing early";
    // The text reaches 0 after 5 s, but the offer closes only at 6 s.
    run.step(1.0);
    EXPECT_FALSE(revive.interactable) << "6 s after the failure";
    EXPECT_FALSE(revive.click());
    EXPECT_TRUE(run.active("GameFailStuntPanel"));
}

TEST(FreeRoamStunt, VideoReviveOnlyWhenWatchedToTheEnd) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(8);
    gc.StartStuntMode();
    // Gates 0 and 1 are passed, so gate 1 is where the revive must put the car and gate 2 is what
    // remains.
    run.passGates(8, 0, 2);
    run.collide("CheckPointsLevels/#8/Bomb");
    run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=ready");
    gc.ResetCarLastPoint();
    // The flag marks that a revive is waiting on the video; once the video is watched to the end,
    // the dispatch acts on it and clears it.
    EXPECT_TRUE(run.s().resetcarstatus);
    EXPECT_EQ(run.advert(), AdFullScreenView::Kind::RewardedVideo);
    run.closeAdvert();
    EXPECT_TRUE(run.active("GameFailStuntPanel")) << "closed early: nothing happens";
    EXPECT_FALSE(run.game.findAny("counterText")->get<Text>()->text.empty());
    run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=ready");
    gc.ResetCarLastPoint();
    run.finishAdvert();
    EXPECT_FALSE(run.s().resetcarstatus) << "served by the dispatch";
    EXPECT_FALSE(run.active("GameFailStuntPanel"));
    EXPECT_NEAR(distance(run.car().position(), run.gate(8, 1).position()), 0, 0.05f);
    EXPECT_FALSE(run.d().isfinish);
    run.passGates(8, 2, 3);
    EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete) << "the revived run completes";
}

TEST(FreeRoamSkip, MovesToTheCheckpointAheadThreeTimesARun) {
    CityRun run({{"Diamonds", 10}});
    auto& gc = run.gc();
    gc.SkipCheckpoint();
    EXPECT_EQ(run.pref("Diamonds"), 10) << "no run: free and nothing moves";
    gc.CheckpointArray[6] = 3;
    gc.SetCourseForTools(6);
    gc.StartParkourMode();
    run.passGates(6, 0, 1);
    gc.SkipCheckpoint();  // to checkpoint 1, the one the run heads for
    EXPECT_EQ(run.pref("Diamonds"), 9);
    // Gate 0 is passed and the run heads for index 1, so the skip goes to child 1, not one beyond
    // it.
    EXPECT_EQ(run.s().skipPointPos.get(), run.course(6).child(1));
    EXPECT_NEAR(distance(run.car().position(), run.course(6).child(1)->position()), 0, 0.01f);
    run.enter(run.gate(6, 1));  // landing inside it counts
    EXPECT_EQ(run.s().currentPoint, 2);
    gc.SkipCheckpoint();
    EXPECT_EQ(run.s().skipPointPos.get(), run.course(6).child(2));
    run.enter(run.gate(6, 2));
    EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete);
    EXPECT_FALSE(run.active("skipBtn")) << "hidden when the run ends";
    gc.SkipCheckpoint();
    EXPECT_EQ(run.pref("Diamonds"), 8) << "nothing to skip after the run";

    run.step(2.5);
    gc.LeaveCurrentLevel();
    gc.SetCourseForTools(7);
    gc.StartParkourMode();
    EXPECT_TRUE(run.active("skipBtn"));
    // The two skips used on course 6 do not count here: a new run has all three again, each costs
    // a diamond (8 - 3 = 5), and the button stays until the last is used.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(run.active("skipBtn"));
        gc.SkipCheckpoint();
        // The skip moves the car, and entering the gate raises currentPoint, which decides where
        // the next skip leads.
        run.enter(run.gate(7, i));
        EXPECT_EQ(run.s().currentPoint, i + 1);
    }
    EXPECT_FALSE(run.active("skipBtn")) << "three skips";
    EXPECT_EQ(run.pref("Diamonds"), 5);
}
