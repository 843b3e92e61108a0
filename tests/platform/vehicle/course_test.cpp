// A car on a small course: gates and pads it drives through, the autopilot's loop, the robot's run and jump.
#include <cmath>

#include "platform/engine/object.h"
#include "platform/vehicle/robot_character.h"
#include "platform/vehicle/vehicle_autopilot.h"
#include "vehicle_fixture.h"

using namespace gbtest;

TEST(Course, ACarDrivenThroughAGateEntersAndLeavesItsVolumeAtTheRightPlaces) {
    Game g;
    flatGround(g);
    // A 2 m deep gate across the road at z = 0, and a rotated column whose bounding box the car's path
    // crosses but whose shape it never touches.
    Object& gate = volume(g, "Gate", "checkpoint", {0, 1.5f, 0}, {8, 3, 2});
    auto& gateLog = gate.add<ContactRecorder>();
    Object& column = volume(g, "Column", "pillar", {3.9f, 1.5f, 30}, {2, 3, 2});
    column.setEulerAngles({0, 45, 0});  // its box reaches x 2.49 … 5.31; the car's side is at x 0.9
    VehicleController& car = carAt(g, {0, 0, -40});
    auto& carLog = car.object().add<ContactRecorder>();
    car.input.throttle = 0.6f;
    g.run(9);
    ASSERT_GT(car.object().position().z, 40) << "the car did not get past the gate";

    ASSERT_EQ(carLog.count("enter", "checkpoint"), 1);
    ASSERT_EQ(carLog.count("exit", "checkpoint"), 1);
    EXPECT_EQ(carLog.count("enter", "pillar"), 0);
    EXPECT_EQ(gateLog.count("enter"), 1);  // the volume is told too
    // The collider reaches 2.1 m ahead of and behind the car's origin; the gate spans z −1 … 1. At the
    // speed driven a step moves the car about 0.3 m.
    const float enterZ = carLog.first("enter")->selfPos.z, exitZ = carLog.first("exit")->selfPos.z;
    const float step = car.speed / 3.6f * 0.02f + 0.05f;
    EXPECT_NEAR(enterZ, -1 - 2.1f, step) << "entered at " << enterZ;
    EXPECT_NEAR(exitZ, 1 + 2.1f, step) << "left at " << exitZ;
}

TEST(Course, ACarActivatedInsideAVolumeReportsEnterAndStartsAtRest) {
    Game g;
    flatGround(g);
    Object& zone = volume(g, "Zone", "driftCheckpoint", {0, 1, 20}, {10, 4, 10});
    (void)zone;
    VehicleController& car = carAt(g, {0, 0, -30});
    auto& log = car.object().add<ContactRecorder>();
    car.input.throttle = 1;
    g.run(1);
    ASSERT_GT(car.speed, 15);
    // A respawn: deactivate, zero the velocity, move into the zone, activate.
    Object& o = car.object();
    o.setActive(false);
    car.body()->setVelocity({});
    o.setPose({0, 0.4f, 20}, Quat::euler(0, 90, 0));
    o.setActive(true);
    car.input = {};
    g.frame(1.0 / 60);
    g.frame(1.0 / 60);
    EXPECT_EQ(log.count("enter", "driftCheckpoint"), 1);
    EXPECT_LT(car.body()->velocity().length(), 0.5f);
    EXPECT_LT(car.body()->angularVelocity().length(), 0.1f);
    for (VehicleWheel* w : car.wheels()) EXPECT_LT(std::fabs(w->spin), 1.f);
    EXPECT_FALSE(car.drifting);
}

TEST(Course, WheelsRollOverTriggerPadsLyingOnTheRoadWithoutLosingContact) {
    Game g;
    flatGround(g);
    // Pads 0.6 m thick, half sunk in the road, every 8 m: tall enough to reach the chassis, and in the way
    // of every wheel ray.
    for (int i = 0; i < 6; ++i) volume(g, "Pad", "nos", {0, 0, float(i * 8)}, {6, 0.6f, 2});
    VehicleController& car = carAt(g, {0, 0, -20});
    auto& log = car.object().add<ContactRecorder>();
    car.input.throttle = 0.8f;
    int airborne = 0;
    float worstLift = 0;
    driveFor(g, car, 6, [&](VehicleController& c) {
        for (VehicleWheel* w : c.wheels()) {
            airborne += !w->contact.grounded;
            if (w->contact.grounded) worstLift = std::max(worstLift, w->contact.point.y);
        }
    });
    EXPECT_GT(car.object().position().z, 45);
    EXPECT_EQ(log.count("enter", "nos"), 6);  // every pad is seen ...
    EXPECT_EQ(airborne, 0);                   // ... and none lifts or drops a wheel
    EXPECT_LT(worstLift, 0.01f);              // the wheels stand on the road, not on the pads
}

TEST(Course, TheAutopilotCompletesAClosedLoopOfWayPoints) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, 0});
    auto& ap = car.object().add<VehicleAutopilot>();
    // A 60 m × 40 m rectangle, driven clockwise from its bottom-left corner.
    for (Vec3 p :
         {Vec3{0, 0, 40}, Vec3{30, 0, 60}, Vec3{60, 0, 40}, Vec3{60, 0, 0}, Vec3{30, 0, -20}, Vec3{0, 0, 0}})
        ap.waypoints.push_back({p, 45, false});
    ap.reachRadius = 6;
    g.run(40);
    EXPECT_TRUE(ap.finished);
    EXPECT_EQ(ap.reached, 6);
    EXPECT_LT(distance(car.object().position(), {0, car.object().position().y, 0}), 12.f);
    EXPECT_GT(car.object().up().y, 0.9f);  // upright all the way round
}

TEST(Course, TheRobotRunsToAMarkerAndJumpsOntoAStep) {
    Game g;
    flatGround(g);
    Object& step = g.createObject("Step");
    step.setPosition({0, 0.35f, 20});  // top at 0.7 m, from z = 14 to 26
    step.add<BoxCollider>().size = {8, 0.7f, 12};
    Object& robot = buildRobot(g, "Robot1");
    robot.setPosition({0, 0, 0});
    auto& ap = robot.add<VehicleAutopilot>();
    ap.reachRadius = 0.8f;
    ap.waypoints = {{{0, 0, 11}, 25, true}, {{0, 0.7f, 20}, 25, false}};
    auto& rc = *robot.get<RobotCharacter>();
    bool leftGround = false;
    for (int i = 0; i < 8 * 60; ++i) {
        g.frame(1.0 / 60);
        if (!rc.grounded && robot.position().z > 10) leftGround = true;
    }
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(ap.finished);
    EXPECT_NEAR(robot.position().y, 0.7f, 0.08f);  // standing on the step
    EXPECT_GT(robot.position().z, 14);
    EXPECT_TRUE(rc.grounded);
    EXPECT_GT(robot.up().y, 0.99f);  // a capsule that never tips
}

// The drifting style slides through the turns (with the Drift behaviour) and still reaches every point.
TEST(Course, TheDriftingAutopilotSlidesThroughTurnsAndReachesEveryPoint) {
    struct Result {
        bool finished;
        float maxSlide;        // degrees between heading and path of travel
        float slidingSeconds;  // time spent more than 15 degrees sideways
    };
    auto drive = [](int style) {
        Game g;
        flatGround(g);
        VehicleSettings::of(g).behaviorType = int(BehaviorType::Drift);
        VehicleController& car = carAt(g, {0, 0, 0});
        auto& ap = car.object().add<VehicleAutopilot>();
        ap.style = style;
        ap.waypoints = {{{0, 0, 70}, 70}, {{45, 0, 95}, 60}, {{90, 0, 60}, 60}, {{90, 0, 0}, 60}};
        float maxSlide = 0, sliding = 0;
        driveFor(g, car, 40, [&](VehicleController& v) {
            Vec3 vel = v.body()->velocity();
            vel.y = 0;
            if (vel.length() < 5) return;
            Vec3 f = v.object().forward();
            f.y = 0;
            const float c = std::clamp(dot(f.normalized(), vel.normalized()), -1.f, 1.f);
            maxSlide = std::max(maxSlide, std::acos(c) * kRad2Deg);
            if (std::acos(c) * kRad2Deg > 15) sliding += Time::kFixedStep;
        });
        return Result{ap.finished, maxSlide, sliding};
    };
    const Result grip = drive(VehicleAutopilot::Grip);
    const Result drift = drive(VehicleAutopilot::Drifting);
    EXPECT_TRUE(grip.finished);
    EXPECT_TRUE(drift.finished) << "the slides still take it to every point";
    EXPECT_GT(drift.maxSlide, 20) << "it slides";
    EXPECT_GT(drift.slidingSeconds, grip.slidingSeconds * 1.5f)
        << "held slides: " << drift.slidingSeconds << " s against " << grip.slidingSeconds << " s";
}
