// The car's contacts in the city: water, pickups, markers, bombs and "finish" volumes, camera shots and the
// checkpoint effects, and the drift meter.
#include <cmath>

#include "campaign/vehicle_link.h"
#include "city_fixture.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace gb;
using test::CityRun;

// The car is first moved away and given a speed of about 7, so neither the position check nor the
// rest check can pass just because nothing happened.
TEST(FreeRoamRouter, WaterPutsTheCarBackAtTheRespawnPointAtRest) {
    CityRun run;
    run.car().setPosition({40, 0.5f, -40});
    run.car().get<RigidBody>()->setVelocity({5, 0, 5});
    run.enter("Water");
    EXPECT_NEAR(distance(run.car().position(), run.obj("carPosition").position()), 0, 0.01f);
    EXPECT_LT(run.car().get<RigidBody>()->velocity().length(), 0.01f);
    EXPECT_TRUE(run.car().activeInHierarchy());
}

// Covers what is stored, what is shown and what comes back. Stored values change on contact, while
// the cash total on screen needs about a second to count up.
TEST(FreeRoamRouter, PickupsAndMarkers) {
    CityRun run({{"GameScore", 50}, {"Diamonds", 2}, {"Best", 7}});
    run.enter("Diamond1");
    EXPECT_EQ(run.pref("Diamonds"), 3);
    EXPECT_EQ(run.text("totalDiamondsText"), "3");
    EXPECT_FALSE(run.active("Diamond1"));
    run.enter("Marker");
    EXPECT_FALSE(run.active("Marker"));

    run.enter("Cash1");
    EXPECT_EQ(run.pref("GameScore"), 150);
    EXPECT_EQ(run.pref("Best"), 7) << "a pickup pays without the tally";
    EXPECT_FALSE(run.active("Cash1"));
    run.step(1.1);
    EXPECT_EQ(run.text("totalCashText"), "150") << "the driving-screen total counted up";
    run.step(5);
    run.gc().ResetCar();  // a reset inside the 30 s does not keep the pickup away
    // By now 1.1 + 5 + 22 = 28.1 seconds have passed since the pickup, just short of its 30. The
    // next 2.1 seconds bring it to 30.2.
    run.step(22);
    EXPECT_FALSE(run.active("Cash1"));
    run.step(2.1);
    EXPECT_TRUE(run.active("Cash1")) << "back 30 s after it was taken";
    run.step(40);
    EXPECT_FALSE(run.active("Diamond1")) << "a diamond never comes back";
}

// Checks that a failure locks out further contacts and that a revive unlocks them. The `isfinish`
// flag follows this: set by the bomb, cleared by the respawn, after which the finish volume can
// fail the run again.
TEST(FreeRoamRouter, BombAndFinishFailOnceUntilARevive) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(8);
    gc.StartStuntMode();
    // The course number is also the child index under "CheckPointsLevels", so the groups must stay
    // in course order.
    Object& group = *run.obj("CheckPointsLevels").child(8);
    run.collide("CheckPointsLevels/#8/Bomb");
    EXPECT_TRUE(run.active("GameFailStuntPanel"));
    EXPECT_TRUE(run.d().isfinish);
    // The explosion copy stands at the bomb, and removes itself when its effect is over.
    Object* copy = nullptr;
    // Only an active root object with this name counts as the copy.
    for (Object* r : run.game.roots())
        if (r->name() == "blastEffect" && r->activeInHierarchy()) copy = r;
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(distance(copy->position(), group.find("Bomb")->position()), 0, 0.01f);
    // Kept as a reference and not as a pointer, because the copy destroys itself before the last
    // check. The reference then reads as empty, where a plain pointer would dangle.
    const ObjectRef copyRef = copy->ref();

    // The reason of the first failure is remembered; touching the finish volume and the bomb again
    // must leave it as it is.
    const auto failsBefore = run.gc().runResult().reason;
    run.enter("CheckPointsLevels/#8/Finish");
    run.collide("CheckPointsLevels/#8/Bomb");
    EXPECT_EQ(run.gc().runResult().reason, failsBefore) << "one failure";
    run.step(1.5);
    gc.RespawnCar();
    EXPECT_FALSE(run.active("GameFailStuntPanel"));
    EXPECT_FALSE(run.d().isfinish);
    EXPECT_NEAR(distance(run.car().position(), run.obj("StuntPosition").position()), 0, 0.01f)
        << "before its first checkpoint a stunt run revives at its own start";
    run.enter("CheckPointsLevels/#8/Finish");
    EXPECT_TRUE(run.active("GameFailStuntPanel")) << "after a revive the next contact fails again";
    run.step(4);
    EXPECT_FALSE(copyRef.get()) << "explosion copies do not pile up";
}

// After completion the same contacts that fail a running course do nothing, even before the
// completion panel is up. The next start makes them count again, shown on course 11 with the same
// kind of volume.
TEST(FreeRoamRouter, ACompletedRunIgnoresFinishAndBombUntilTheNextStart) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(10);
    gc.StartStuntMode();
    run.passGates(10);
    ASSERT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete);
    run.enter("CheckPointsLevels/#10/Finish");
    run.collide("CheckPointsLevels/#10/Bomb");
    EXPECT_FALSE(run.active("GameFailStuntPanel"));
    run.step(2.5);
    EXPECT_TRUE(run.active("GameCompletePanel"));
    // Closes the completed run before another course is chosen.
    gc.StuntModeComplete();
    gc.SetCourseForTools(11);
    gc.StartStuntMode();
    run.enter("CheckPointsLevels/#11/Finish");
    EXPECT_TRUE(run.active("GameFailStuntPanel"));
}

// First a reset cuts everything short, then the same effects run to their natural end for
// comparison.
TEST(FreeRoamRouter, AResetCutsTheCameraShotAndTheCheckpointEffects) {
    CityRun run;
    run.gc().SetCourseForTools(2);
    run.gc().StartCheckPointMode();
    run.enter("Action");
    EXPECT_TRUE(vehicle_link::cinematic(run.game));
    run.enter(run.gate(2, 0));
    EXPECT_TRUE(run.active("flashImage"));
    EXPECT_TRUE(run.active("PointEffect"));
    // The effect is placed 8 units below the checkpoint's own position.
    EXPECT_NEAR(run.obj("PointEffect").position().y, run.gate(2, 0).position().y - 8, 0.01f);
    // Only 0.1 seconds pass, which is inside the flash's 0.2 and the shot's 4. If they are off
    // after the reset, the reset ended them and not their timers.
    run.step(0.1);
    run.gc().ResetCar();
    EXPECT_FALSE(vehicle_link::cinematic(run.game)) << "the chase camera is back";
    EXPECT_FALSE(run.active("flashImage"));
    EXPECT_FALSE(run.active("PointEffect"));
    // Uncut, the shot lasts 4 s and the flash 0.2 s.
    run.enter("Action");
    run.enter(run.gate(2, 1));
    // After 0.25 seconds the flash is over while the shot is still on. Another 3.8 make 4.05, just
    // past the shot's end.
    run.step(0.25);
    EXPECT_FALSE(run.active("flashImage"));
    EXPECT_TRUE(run.active("PointEffect"));
    EXPECT_TRUE(vehicle_link::cinematic(run.game));
    run.step(3.8);
    EXPECT_FALSE(vehicle_link::cinematic(run.game));
    EXPECT_FALSE(run.active("PointEffect"));
}

TEST(FreeRoamRouter, OnlyTheRevealedCheckpointsCountAndAParkourCheckpointHidesWhole) {
    CityRun run;
    auto& gc = run.gc();
    gc.SetCourseForTools(6);
    gc.StartParkourMode();
    EXPECT_TRUE(run.active("skipBtn"));
    EXPECT_FALSE(run.active("envCash")) << "parkour hides the cash pickups";
    // The checkpoint object is the parent that has to disappear; the gate entered next is only its
    // trigger.
    Object& point0 = *run.course(6).child(0);
    run.enter(run.gate(6, 0));
    EXPECT_FALSE(point0.activeInHierarchy()) << "the checkpoint object, not only its trigger";
    EXPECT_TRUE(run.course(6).child(1)->activeInHierarchy());
    // After checkpoint 0 the run stands at index 1, the one just revealed, and the index to reveal
    // after it is 2.
    EXPECT_EQ(run.s().currentPoint, 1);
    EXPECT_EQ(run.d().nextPoint, 2);
}

// The meter: |slip| above 0.25 drifts; above a speed value of 10 the score grows by |2 × val × 0.75 s|.
TEST(FreeRoamDriftMeter, ThresholdsAndMultiplier) {
    // Calls the meter directly with chosen values, so no physics is involved. With slip 0.4,
    // multiplier 5 and speed 10.01 the score grows by 2 × 0.4 × 5 × 0.75 = 3. The distance is 50
    // times that gain, 150, and does not depend on the speed.
    CityRun run;
    DriftScript& ds = *run.car().get<DriftScript>();
    VehicleController& vc = run.vc();
    struct Case {
        // Both limits are strict. A slip of exactly 0.25 is not drifting, yet it still scores 2 ×
        // 0.25 × 0.75 = 0.375. A speed of exactly 10 scores nothing, although the car counts as
        // drifting.
        float slip, speed, multiplier;
        bool drifting;
        float added, distance;
    };
    const Case cases[] = {
        {0.25f, 50, 1, false, 0.375f, 18.75f}, {-0.4f, 50, 1, true, 0.6f, 30}, {0.4f, 10, 1, true, 0, -1},
        {0.4f, 10.01f, 5, true, 3, 150},       {0, 80, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The score starts at 1 and not 0, so the check on the difference also shows that the
        // meter adds to it instead of replacing it.
        run.s().driftAdd = 1;
        run.s().driftingVal = c.multiplier;
        // A value the meter does not produce itself. It survives in the case at speed 10, which
        // shows that the distance is not written at all there, while zero slip at speed 80 does
        // write a 0.
        run.d().driftdistance = -1;
        vc.speed = c.speed;
        ds.driftMeter(vc, c.slip);
        EXPECT_EQ(vc.drifting, c.drifting) << c.slip << " at " << c.speed;
        EXPECT_NEAR(run.s().driftAdd - 1, c.added, 1e-4f) << c.slip << " at " << c.speed;
        EXPECT_NEAR(run.d().driftdistance, c.distance, 1e-3f) << c.slip << " at " << c.speed;
        if (c.speed <= 10) {
            EXPECT_EQ(vc.driftAngle, 0);
        }
    }
}

// Here the meter has to be driven by the simulation itself. No mode is started; three seconds of
// throttle build up speed, then full steering with the handbrake makes the car slide.
TEST(FreeRoamDriftMeter, RunsInThePhysicsStepOfTheDrivenCar) {
    CityRun run;
    run.s().driftAdd = 0;
    VehicleSettings::of(run.game).behaviorType = int(BehaviorType::Drift);
    run.vc().input.throttle = 1;
    run.step(3);
    run.vc().input.steer = 1;
    run.vc().input.handbrake = 1;
    run.step(1);
    // The message prints speed, position and time, which tell whether the car was too slow or had
    // run into something when no score came.
    EXPECT_GT(run.s().driftAdd, 0) << "a sliding car scores in any mode; speed " << run.vc().speed << " at "
                                   << run.car().position().x << "," << run.car().position().z << " t "
                                   << run.game.time().time;
}
