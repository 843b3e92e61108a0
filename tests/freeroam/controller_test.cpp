// The city's controller: start-up, time text, course draws, the manual reset, offers and the completion of
// each mode through the car's router.
#include <cmath>
#include <set>

#include "city_fixture.h"
#include "core/driven_vehicle.h"
#include "platform/engine/float_text.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_scene_manager.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace gb;
using test::CityRun;

TEST(FreeRoamStart, StateAfterStartUp) {
    // Non-zero balances, so the labels can be told apart from ones that were left at a default.
    CityRun run({{"GameScore", 1234}, {"Diamonds", 7}});
    GameController& gc = run.gc();
    auto& s = run.s();
    EXPECT_EQ(s.instence.get(), &gc);
    EXPECT_FLOAT_EQ(s.driftingVal, 1);
    EXPECT_EQ(s.lastCheckpointPosition.get(), &run.obj("StuntPosition"));
    EXPECT_FALSE(s.isDrifting || s.isTimemode || s.isparkour || s.isStunt || s.isTimeTaskComplete);
    EXPECT_EQ(run.text("totalCashText"), "1234");
    EXPECT_EQ(run.text("totalDiamondsText"), "7");
    EXPECT_TRUE(run.car().activeInHierarchy()) << "the chosen car is driven";
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(run.game), &run.vc());
    EXPECT_EQ(drivenVehicle(run.game), &run.car()) << "published for the mini-map";
    EXPECT_EQ(run.game.findObjectOfType<DriftScript>(), run.car().get<DriftScript>());
}

TEST(FreeRoamStart, FirstRoadCourseIsNeverZeroAndDrawsNeverRepeat) {
    // Collects the first draw of forty seeds. One seed could avoid 0 by luck; forty also give each
    // of the other four courses a chance to appear.
    std::set<int> firsts;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        CityRun run({}, seed);
        GameController& gc = run.gc();
        // The field is read by name through the class info, and the integer sits in the value's i
        // member.
        Value v = gc.classInfo().findField("rand")->get(gc);
        firsts.insert(v.i);
        int last = gc.classInfo().findField("lastNumber")->get(gc).i;
        EXPECT_EQ(last, 0) << "start-up sets the last draw back to 0 after the first";
        for (int k = 0; k < 20; ++k) {
            // The upper bound is exclusive, so 0 to 5 covers the five road courses. With last
            // starting at 0, the first draw here can't be 0 either.
            const int n = gc.GetRandom(0, 5);
            ASSERT_NE(n, last);
            ASSERT_GE(n, 0);
            ASSERT_LT(n, 5);
            last = n;
        }
    }
    EXPECT_EQ(firsts.count(0), 0u);
    EXPECT_EQ(firsts.size(), 4u) << "1, 2, 3 and 4 all come up";
}

TEST(FreeRoamTime, FormatTime) {
    struct Case {
        float t;
        const char* text;
    };
    // The form is minutes, seconds, then tenths padded to two digits: 65.3 gives 01, 05 and 03.
    // Tenths are rounded without a carry, so 59.97 ends in 10, and minutes run past 59, so 3600
    // gives 60. Negative times and NaN show as zero.
    const Case cases[] = {
        {65.3f, "01:05:03"},  {125.0f, "02:05:00"}, {59.97f, "00:59:10"}, {0, "00:00:00"},
        {3600, "60:00:00"},   {90, "01:30:00"},     {0.1f, "00:00:01"},   {-0.01f, "00:00:00"},
        {-75.5f, "00:00:00"}, {NAN, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameController::FormatTime(c.t), c.text) << c.t;
}

// Text keeps at most seven significant digits, so 1234567.8 becomes 1234568. Trailing zeros are
// dropped, and negative zero loses its sign.
TEST(FreeRoamTime, FloatTextForm) {
    EXPECT_EQ(floatText(500), "500");
    EXPECT_EQ(floatText(12.5f), "12.5");
    EXPECT_EQ(floatText(0.1f), "0.1");
    EXPECT_EQ(floatText(1234567.8f), "1234568");
    EXPECT_EQ(floatText(-3.25f), "-3.25");
    EXPECT_EQ(floatText(-0.0f), "0");
}

TEST(FreeRoamReset, CoolsDownForASecondAndTurnsNinetyDegreesEachTime) {
    CityRun run;
    // The car must be at rest first, or its fall would mix with the lift of 1 measured below.
    run.step(1.0);  // settled on the ground
    const Vec3 before = run.car().position();
    run.gc().ResetCar();
    EXPECT_NEAR(run.car().position().y, before.y + 1, 0.01f) << "lifted by 1";
    EXPECT_NEAR(run.car().eulerAngles().y, 90, 1.5f);
    run.step(0.5);
    const Vec3 mid = run.car().position();
    run.gc().ResetCar();  // inside the second: ignored
    EXPECT_NEAR(distance(run.car().position(), mid), 0, 0.01f);
    // This brings the time since the first reset to 1.5 s, past the cooldown.
    run.step(1.0);
    run.gc().ResetCar();
    // Headings build up by 90 per accepted reset: 90, then 180. Had the ignored call counted, this
    // would read 270.
    EXPECT_NEAR(run.car().eulerAngles().y, 180, 1.5f) << "the second reset heads 180";
    EXPECT_LT(run.car().get<RigidBody>()->velocity().length(), 0.01f);
}

TEST(FreeRoamOffers, ZonesOfferAndLeavingHides) {
    CityRun run;
    struct Case {
        const char* zone;
        const char* panel;
    };
    const Case cases[] = {{"CheckPoints", "checkpointPanel"},
                          {"driftCheckpoint", "driftPanel"},
                          {"timemode", "TimeTrialPanel"},
                          {"parkour", "ParkourPanel"},
                          {"stuntmode", "stuntPanel"}};
    for (const Case& c : cases) {
        run.enter(c.zone);
        EXPECT_TRUE(run.active(c.panel)) << c.zone;
        run.exit(c.zone);
        EXPECT_FALSE(run.active(c.panel)) << c.zone;
        // The flag must be set on the panel's animator even though the panel has just been hidden.
        EXPECT_TRUE(run.obj(c.panel).get<Animator>()->getBool("fadein")) << c.zone;
    }
}

TEST(FreeRoamOffers, ChangingTheCourseRefreshesAnOpenOfferAndTheRunUsesIt) {
    CityRun run;
    auto& gc = run.gc();
    // Different counts make the offer text depend on the course: course 1 shows 0 / 2 and pays 100
    // * (1 + 1) = 200.
    gc.CheckpointArray[1] = 2;
    gc.CheckpointArray[2] = 3;
    gc.SetCourseForTools(1);
    run.enter("CheckPoints");
    EXPECT_EQ(run.text("_checkpointCashText"), "200");
    EXPECT_EQ(run.text("_TotalCheckpoints"), "0 / 2");
    // Course 2 is set without entering the zone again, then changeTarget must draw another one and
    // rewrite the open offer. A draw of 4, for example, would show 500.
    gc.SetCourseForTools(2);
    gc.changeTarget();  // draws another course (not 2)
    const int drawn = gc.classInfo().findField("rand")->get(gc).i;
    EXPECT_NE(drawn, 2);
    EXPECT_EQ(run.text("_checkpointCashText"), std::to_string(100 * (drawn + 1)));
    gc.StartCheckPointMode();
    // The run must take its count, cash and layout from the drawn course, not from the one offered
    // on entering the zone.
    EXPECT_EQ(run.s().Total_checkPoints, gc.CheckpointArray[static_cast<size_t>(drawn)]);
    EXPECT_EQ(run.s().checkPointCash, 100 * (drawn + 1));
    EXPECT_EQ(run.s().SelectedPoint.get(), &run.course(drawn));
}

TEST(FreeRoamCheckpointRun, LaysOutTheCourseAndCompletesAtTheLastGate) {
    // Both keys start non-zero to tell the sums apart: course 3 pays 400, so GameScore goes from
    // 500 to 900, and Best from 2000 to 2000 + 900 = 2900.
    CityRun run({{"GameScore", 500}, {"Best", 2000}});
    auto& gc = run.gc();
    gc.SetCourseForTools(3);
    run.enter("CheckPoints");
    gc.StartCheckPointMode();
    Object& course = run.course(3);
    EXPECT_TRUE(course.activeInHierarchy());
    // Just the first gate is open at the start; each one passed reveals the next.
    EXPECT_TRUE(run.gate(3, 0).activeInHierarchy());
    EXPECT_FALSE(run.gate(3, 1).activeInHierarchy());
    EXPECT_FALSE(run.active("All_Check_Point"));
    EXPECT_FALSE(run.active("checkpointPanel"));
    EXPECT_TRUE(run.active("CheckpoinMode_UI"));
    EXPECT_EQ(run.text("CheckPointCountText"), "0 / 3");
    EXPECT_NEAR(distance(run.car().position(), course.position()), 0, 0.01f) << "at the course's start";
    EXPECT_EQ(VehicleSettings::of(run.game).behaviorType, int(BehaviorType::Simulator));

    run.passGates(3, 0, 2);
    EXPECT_EQ(run.text("CheckPointCountText"), "2 / 3");
    EXPECT_EQ(run.s().lastCheckpointPosition.get(), &run.gate(3, 1)) << "the revive point";
    run.passGates(3, 2, 3);
    EXPECT_FALSE(course.activeInHierarchy());
    // The outcome is settled at the last gate itself, while the panel waits about a second, so the
    // two are checked at different times.
    EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete);
    EXPECT_EQ(run.d().nextPoint, 1);
    EXPECT_FALSE(run.active("GameCompletePanel"));
    // Just over one second, enough for the delayed panel to open but not for the count-up to end.
    // The total therefore still shows the old 500.
    run.step(1.02);
    EXPECT_TRUE(run.active("GameCompletePanel"));
    EXPECT_FALSE(run.active("CheckpoinMode_UI"));
    EXPECT_EQ(run.text("TotalCashText"), "500");
    EXPECT_EQ(run.pref("GameScore"), 500) << "paid when the count-up ends";
    // The reward counts up first, and the store is written when it ends. The panel's total follows
    // in a count-up of its own, hence the further step below before it reads 900.
    run.step(1.1);
    EXPECT_EQ(run.text("RewardCashText"), "400");
    EXPECT_EQ(run.pref("GameScore"), 900);
    EXPECT_EQ(run.pref("Best"), 2900) << "Best grows by the new balance";
    EXPECT_EQ(run.text("totalCashText"), "900") << "the driving screen shows the new balance";
    run.step(1.1);
    EXPECT_EQ(run.text("TotalCashText"), "900");
    EXPECT_EQ(run.pref("Firststunt"), 0) << "a plain checkpoint run earns no bonus";
}

// Each mode's run completes as that mode, whatever was started before it in the visit.
TEST(FreeRoamCompletion, EachRunCompletesAsTheModeStarted) {
    // Parkour runs first so that any mode state it left behind would show up as a wrong mode in
    // the runs that follow.
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(5);
    gc.StartParkourMode();
    run.passGates(5);
    EXPECT_EQ(gc.runResult().mode, ChallengeMode::Parkour);
    EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete);
    EXPECT_EQ(run.pref("FirstParkour"), 1);
    // Covers the delay before the panel and the count-up that pays the reward, so the run is paid
    // before it is left.
    run.step(2.5);
    gc.LeaveCurrentLevel();

    struct Case {
        void (GameController::*start)();
        int course;
        ChallengeMode mode;
        const char* firstKey;  // its first-completion bonus key ("" for none)
    };
    // Each bonus key occurs once, so its bonus is still unclaimed when its run comes. The time run
    // on course 2 brings 300 + 1000 = 1300, the stunt run on course 9 brings 1000 + 1000 = 2000.
    // Checkpoint mode comes both before and after the others, to show that neither leaves it
    // changed.
    const Case cases[] = {
        {&GameController::StartCheckPointMode, 1, ChallengeMode::Checkpoint, ""},
        {&GameController::StartTimeTrialMode, 2, ChallengeMode::Time, "FirstTime"},
        {&GameController::StartStuntMode, 9, ChallengeMode::Stunt, "Firststunt"},
        {&GameController::StartCheckPointMode, 4, ChallengeMode::Checkpoint, ""},
    };
    for (const Case& c : cases) {
        const int before = run.pref("GameScore");
        gc.SetCourseForTools(c.course);
        (gc.*c.start)();
        EXPECT_EQ(run.s().SelectedPoint.get(), &run.course(c.course)) << "laid out on its own course";
        run.passGates(c.course);
        EXPECT_EQ(gc.runResult().mode, c.mode);
        EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete) << c.course;
        run.step(2.5);
        // An empty key marks a mode with no first-completion bonus.
        const int bonus = (*c.firstKey != 0) ? 1000 : 0;
        EXPECT_EQ(run.pref("GameScore"), before + 100 * (c.course + 1) + bonus) << c.course;
        if (*c.firstKey) {
            EXPECT_EQ(run.pref(c.firstKey), 1);
        }
        // Called after each run, whatever its mode, and before leaving, so the next start begins
        // from the same point.
        gc.StuntModeComplete();
        gc.LeaveCurrentLevel();
    }
}

TEST(FreeRoamCompletion, ANewRunHidesThePreviousCourse) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(1);
    gc.StartCheckPointMode();
    run.passGates(1, 0, 1);  // gate 1 revealed
    gc.LeaveCurrentLevel();
    EXPECT_FALSE(run.course(1).activeInHierarchy()) << "leaving hides the course";
    // The same course is started again on purpose: gate 1 was revealed in the earlier run, so it
    // is hidden now only if the start resets the gates.
    gc.SetCourseForTools(1);
    gc.StartCheckPointMode();
    EXPECT_TRUE(run.gate(1, 0).activeInHierarchy());
    EXPECT_FALSE(run.gate(1, 1).activeInHierarchy()) << "the course starts afresh";
    // No leave before this start, so the new run itself has to put away course 1.
    gc.SetCourseForTools(2);
    gc.StartTimeTrialMode();
    EXPECT_FALSE(run.course(1).activeInHierarchy());
}
