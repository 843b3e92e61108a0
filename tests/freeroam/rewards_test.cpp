// What the city pays: first-completion and count bonuses, the tallies, double cash, and leaving — a run
// (unpaid) or the city (a due tally paid).
#include "city_fixture.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace gb;
using test::CityRun;

namespace {
// Plays one parkour run from start to payout. The reward is paid by the end of the 2.5 seconds,
// and leaving comes last because a run that is left early pays nothing. Leaving also clears the
// course, so the next call can start another one.
void completeParkour(CityRun& run, int course) {
    run.gc().SetCourseForTools(course);
    run.gc().StartParkourMode();
    run.passGates(course);
    run.step(2.5);
    run.gc().LeaveCurrentLevel();
}

// The scene registry outlives a single test, so the scene is added only when it is not there yet.
// Tests can then call this in any order. The scene exists to be loaded in place of the city, which
// unloads the city.
void ensureOtherScene() {
    if (!SceneRegistry::find("OtherScene"))
        SceneRegistry::add("OtherScene", [](Game& g) { g.createObject("Elsewhere"); });
}
}  // namespace

// Follows the money in two stages. The bonus of 1000 is paid at once and tallied, so Best is 1000.
// The reward of 900 then brings the score to 1900, and Best grows by that whole score, to 2900,
// not just by the 900.
TEST(FreeRoamBonus, FirstCompletionPaysOnceEverAndShowsItsBanner) {
    CityRun run({{"GameScore", 0}});
    run.gc().SetCourseForTools(8);
    run.gc().StartStuntMode();
    run.passGates(8);
    EXPECT_EQ(run.pref("Firststunt"), 1);
    EXPECT_EQ(run.pref("GameScore"), 1000);
    EXPECT_EQ(run.pref("Best"), 1000);
    EXPECT_TRUE(run.active("bonusCash"));
    EXPECT_FALSE(run.active("CheckpoinMode_UI"));
    // 3.9 seconds and then 0.2 more put the two checks just before and just after the banner's 4
    // seconds.
    run.step(3.9);
    EXPECT_TRUE(run.active("bonusCash"));
    run.step(0.2);
    EXPECT_FALSE(run.active("bonusCash")) << "4 s";
    EXPECT_EQ(run.pref("GameScore"), 1000 + 900);
    EXPECT_EQ(run.pref("Best"), 1000 + 1900);
    // Ends the first stunt run, so that the second starts from the free city with the
    // first-completion flag already stored.
    run.gc().StuntModeComplete();
    run.gc().SetCourseForTools(9);
    run.gc().StartStuntMode();
    run.passGates(9);
    run.step(2.5);
    EXPECT_EQ(run.pref("GameScore"), 1900 + 1000) << "the second pays only its reward";
}

// Three separate visits: one reaches the threshold, one has the bonus already stored as paid, and
// one splits its completions over two loads of the scene.
TEST(FreeRoamBonus, CountBonusNeedsTheThresholdWithinOneVisitOnceEver) {
    {
        CityRun run;
        completeParkour(run, 5);
        completeParkour(run, 6);
        EXPECT_EQ(run.pref("Diamonds"), 0);
        completeParkour(run, 7);
        EXPECT_EQ(run.pref("Diamonds"), 10) << "the third parkour completion of the visit";
        EXPECT_EQ(run.pref("thirdParkour"), 1);
        EXPECT_EQ(run.text("bonusdiamondsText"), "10");
        EXPECT_EQ(run.text("totalDiamondsText"), "10");
        completeParkour(run, 5);
        EXPECT_EQ(run.pref("Diamonds"), 10) << "the fourth pays none";
    }
    {
        // The stored flag stands for a bonus paid in an earlier session, so three completions in
        // this visit must add nothing.
        CityRun run({{"thirdParkour", 1}});
        for (int c : {5, 6, 7}) completeParkour(run, c);
        EXPECT_EQ(run.pref("Diamonds"), 0) << "paid once ever";
    }
    {
        CityRun run;  // two in one visit, one in the next: the counter is per visit
        completeParkour(run, 5);
        completeParkour(run, 6);
        // Reloading the scene starts a new visit while the stored values stay. The counter reaches
        // two, starts again and ends at one, so the threshold of three is not met.
        run.game.loadScene(test::kFixtureScene);
        run.frames(1);
        completeParkour(run, 7);
        EXPECT_EQ(run.pref("Diamonds"), 0);
    }
}

TEST(FreeRoamBonus, DriftCountBonusAtThreeAndItsLogLines) {
    CityRun run;
    for (int i = 0; i < 3; ++i) {
        // Uses courses 1, 2 and 3, so the count is of drift completions, not of repeats of one
        // course.
        run.gc().SetCourseForTools(1 + i);
        run.gc().StartDriftingMode();
        // The gate range excludes its end, so this passes gates 0 and 1 and leaves gate 2 for the
        // later call. The drift score is set by hand in between, so the run finishes with a score
        // although the car never slides.
        run.passGates(1 + i, 0, 2);
        run.s().driftAdd = 100;
        run.passGates(1 + i, 2, 3);
        run.step(2.5);
        run.gc().LeaveCurrentLevel();
    }
    EXPECT_EQ(run.pref("Diamonds"), 10);
    // The first-completion line and the third-completion line each appear once over the three
    // runs, while the plain completion line appears for every run.
    EXPECT_EQ(run.game.log().count("First Complete Drift"), 1u);
    EXPECT_EQ(run.game.log().count("3 times  Complete Drift"), 1u);
    EXPECT_EQ(run.game.log().count("Drift Mode complete"), 3u);
}

// The balance ends at three times the reward: once from the run itself and twice from the
// doubling. For the checkpoint run that is 300 + 600 = 900, for the drift run 502 + 1004 = 1506.
TEST(FreeRoamDoubleCash, PaysTwiceTheRunsRewardOncePerRun) {
    struct Case {
        const char* name;
        bool drift;
        int reward;
    };
    for (const Case c : {Case{"checkpoint", false, 300}, Case{"drift", true, 502}}) {
        // The first-drift flag is set beforehand, so its one-time bonus stays out of the balance
        // and the exact reward can be compared.
        CityRun run({{"Firstdrift", 1}, {"GameScore", 0}});
        run.gc().DoubleCash();
        EXPECT_EQ(run.pref("GameScore"), 0) << c.name << ": nothing completed yet";
        run.gc().SetCourseForTools(2);
        if (c.drift) {
            run.gc().StartDriftingMode();
            run.s().driftAdd = 100;
        } else {
            run.gc().StartCheckPointMode();
        }
        run.passGates(2);
        run.step(2.5);
        ASSERT_EQ(run.pref("GameScore"), c.reward) << c.name;
        // Both values are noted before the doubling, because it must change neither: Best grows
        // only with the tally, and the offered cash must not stay doubled for a later run.
        const int best = run.pref("Best");
        const int offered = run.s().checkPointCash;
        // Called twice on purpose; the second call has to pay nothing.
        run.gc().DoubleCash();
        run.gc().DoubleCash();
        EXPECT_EQ(run.pref("GameScore"), 3 * c.reward) << c.name << ": twice the reward, once";
        EXPECT_EQ(run.pref("Best"), best) << c.name << ": without the tally";
        EXPECT_EQ(run.s().checkPointCash, offered) << c.name << ": not left doubled";
        // The balance changes at once, but the total on screen counts up to it, so the text is
        // read about a second later.
        run.step(1.1);
        EXPECT_EQ(run.text("totalCashText"), std::to_string(3 * c.reward));
    }
}

// Doubles the cash before the run's own reward has been paid. The doubling gives 400 and the
// tally, finished after 2.5 seconds in all, still adds its 200, which makes 600.
TEST(FreeRoamDoubleCash, DuringTheCountUpTheTallyStillPaysTheReward) {
    CityRun run;
    run.gc().SetCourseForTools(1);
    run.gc().StartCheckPointMode();
    run.passGates(1);
    run.step(1.5);  // the reward is counting up
    run.gc().DoubleCash();
    run.step(1.0);
    EXPECT_EQ(run.pref("GameScore"), 3 * 200);
}

// The reward is still due when the scene goes, and unloading must pay it. Starting from 10, the
// bonus makes the score 1010 and Best 5 + 1010 = 1015. Leaving adds 500, so the score is 1510 and
// Best becomes 1015 + 1510 = 2525.
TEST(FreeRoamLeaving, TheCityUnloadedDuringTheCountUpPaysTheReward) {
    ensureOtherScene();
    struct Case {
        double after;  // seconds after the completion
    };
    for (const Case c : {Case{0.2}, Case{1.5}}) {
        CityRun run({{"GameScore", 10}, {"Best", 5}});
        run.gc().SetCourseForTools(4);
        run.gc().StartTimeTrialMode();
        run.passGates(4);
        const int bonus = run.pref("GameScore");  // the first time trial's 1000 is paid at once
        run.step(c.after);
        run.game.loadScene("OtherScene");
        EXPECT_EQ(run.pref("GameScore"), bonus + 500) << c.after;
        EXPECT_EQ(run.pref("Best"), 5 + 1010 + bonus + 500) << c.after;
        // Time goes on in the other scene, so a payout still pending from the city would show up
        // here as a second 500.
        run.step(3);
        EXPECT_EQ(run.pref("GameScore"), bonus + 500) << c.after << ": paid once";
    }
}

// The reward of 400 still fits the score: 2147483000 + 400 = 2147483400. Adding that score to Best
// would pass the largest 32-bit integer, so Best must stop at 2147483647 instead of wrapping to a
// negative number.
TEST(FreeRoamLeaving, BestSaturatesWhenPaidOnLeaving) {
    ensureOtherScene();
    CityRun run({{"GameScore", 2147483000}, {"Best", 2147483000}});
    run.gc().SetCourseForTools(3);
    run.gc().StartCheckPointMode();
    run.passGates(3);
    run.game.loadScene("OtherScene");
    EXPECT_EQ(run.pref("GameScore"), 2147483400);
    EXPECT_EQ(run.pref("Best"), 2147483647);
}

TEST(FreeRoamLeaving, LeaveCurrentLevelEndsARunWithoutPaying) {
    CityRun run({{"MusicActive", 1}});
    auto& gc = run.gc();
    gc.SetCourseForTools(2);
    gc.StartTimeTrialMode();
    // Passes gates 0 and 1 only, so the run is left with gate 2 revealed and its countdown going.
    run.passGates(2, 0, 2);
    gc.LeaveCurrentLevel();
    EXPECT_TRUE(run.active("All_Check_Point"));
    EXPECT_FALSE(run.course(2).activeInHierarchy());
    EXPECT_FALSE(run.active("CheckpoinMode_UI"));
    EXPECT_FALSE(run.active("Timemode_UI"));
    EXPECT_TRUE(run.s().isTimeTaskComplete) << "the countdown ends";
    EXPECT_FALSE(run.gate(2, 2).activeInHierarchy()) << "the revealed checkpoint can no longer count";
    // A long wait, so that neither the fail panel nor the completion panel can turn up late from
    // the abandoned run.
    run.step(100);
    EXPECT_FALSE(run.active("FailPanelTimeMode"));
    EXPECT_FALSE(run.active("GameCompletePanel"));
    EXPECT_EQ(run.pref("GameScore"), 0);

    // A stunt run left mid-failure ends as StuntModeComplete ends it.
    run.vc().driveType = int(DriveType::Rear);
    gc.SetCourseForTools(12);
    gc.StartStuntMode();
    // The contact with the finish volume fails the run, so it is left while the fail panel and its
    // revive countdown are up.
    run.enter("CheckPointsLevels/#12/Finish");
    gc.LeaveCurrentLevel();
    EXPECT_FALSE(run.s().isStunt);
    EXPECT_FALSE(run.active("GameFailStuntPanel"));
    EXPECT_FALSE(run.obj("CheckPointsLevels").child(12)->activeInHierarchy());
    EXPECT_EQ(run.vc().driveType, int(DriveType::Rear));
    EXPECT_NEAR(distance(run.car().position(), run.obj("carPosition").position()), 0, 0.01f);
    // The counter's text is kept and compared after 7 more seconds; a countdown still running
    // would have changed it.
    const std::string counter = run.text("counterText");
    run.step(7);
    EXPECT_EQ(run.text("counterText"), counter) << "the revive countdown stopped";
}

// The settings belong to the game and not to the scene, so they can still be read after the city
// is gone. Whatever the city changed would otherwise carry over into the next scene.
TEST(FreeRoamLeaving, LeavingTheCityRestoresTheDrivingSettings) {
    ensureOtherScene();
    CityRun run;
    run.gc().SetCourseForTools(1);
    run.gc().StartDriftingMode();
    EXPECT_EQ(VehicleSettings::of(run.game).behaviorType, int(BehaviorType::Drift));
    // Switched by hand, so the check after leaving shows that the gear setting is put back as well
    // as the driving behaviour.
    VehicleSettings::of(run.game).useAutomaticGear = false;
    run.game.loadScene("OtherScene");
    EXPECT_EQ(VehicleSettings::of(run.game).behaviorType, int(BehaviorType::Simulator));
    EXPECT_TRUE(VehicleSettings::of(run.game).useAutomaticGear);
}
