// Driving through the real frame loop: acceleration, braking, turning, slips, the behaviour types, the
// determinism of a run.
#include <cmath>

#include "vehicle_fixture.h"

using namespace gbtest;

TEST(Driving, ACarAcceleratesBrakesToAStopAndTurns) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, -200});
    Object& o = car.object();
    EXPECT_NEAR(car.speed, 0, 0.5f);  // settled on its springs, not rolling away

    car.input.throttle = 1;
    g.run(5);
    EXPECT_GT(car.speed, 70);
    EXPECT_GT(car.currentGear, 1);  // the automatic gearbox went up
    EXPECT_GT(o.position().z, -170);
    EXPECT_NEAR(o.position().x, 0, 1.0f);  // straight on

    car.input.throttle = 0;
    car.input.brake = 1;
    double stopped = -1;
    for (int i = 0; i < 6 * 60 && stopped < 0; ++i) {
        g.frame(1.0 / 60);
        if (car.speed < 0.5f) stopped = i / 60.0;
    }
    ASSERT_GE(stopped, 0) << "never stopped";
    EXPECT_LT(stopped, 4.0);  // from 70+ km/h on a dry road
    car.input.brake = 0;
    car.input.handbrake = 1;
    const Vec3 stop = o.position();
    g.run(1);
    EXPECT_LT(distance(o.position(), stop), 0.2f);  // stays where it stopped

    // Turning right at a moderate pace: the heading swings round to the right and the car stays upright.
    car.input.handbrake = 0;
    car.input.throttle = 0.5f;
    car.input.steer = 1;
    const float h0 = headingOf(o);
    g.run(4);
    float turned = headingOf(o) - h0;
    if (turned < -180) turned += 360;
    EXPECT_GT(turned, 60);
    EXPECT_GT(o.up().y, 0.9f);
}

TEST(Driving, StraightDrivingKeepsEveryWheelsSidewaysSlipSmall) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, -250});
    car.input.throttle = 1;
    float worst = 0;
    int groundedSteps = 0;
    driveFor(g, car, 8, [&](VehicleController& c) {
        for (VehicleWheel* w : c.wheels()) {
            worst = std::max(worst, std::fabs(w->contact.sidewaysSlip));
            groundedSteps += w->contact.grounded;
        }
    });
    EXPECT_GT(car.speed, 90);
    EXPECT_GT(groundedSteps, 4 * 8 * 50 * 9 / 10);  // the wheels are on the road nearly all the time
    EXPECT_LT(worst, 0.05f);
}

namespace {
// Seconds during which the rear-right wheel slides sideways by more than 0.25 while the speed value is
// above 10, in a handbrake turn from 60 km/h.
double handbrakeTurnSlideSeconds(BehaviorType type, float* endSpeed = nullptr) {
    Game g;
    VehicleSettings::of(g).behaviorType = int(type);
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, -200});
    // Up to 60 km/h, straight.
    while (car.speed < 60) {
        car.input.throttle = 1;
        g.frame(1.0 / 60);
    }
    double sliding = 0;
    auto probe = [&](VehicleController& c) {
        VehicleWheel* rr = c.rearRightWheel();
        if (rr && std::fabs(rr->contact.sidewaysSlip) > 0.25f && c.speed > 10) sliding += 0.02;
    };
    car.input = {};
    car.input.steer = -1;
    car.input.handbrake = 1;
    car.input.throttle = 0.4f;
    driveFor(g, car, 0.6, probe);
    car.input.handbrake = 0;
    car.input.throttle = 0.6f;
    car.input.steer = -0.5f;
    driveFor(g, car, 3.0, probe);
    if (endSpeed) *endSpeed = car.speed;
    return sliding;
}
}  // namespace

TEST(Driving, DriftHoldsAHandbrakeSlideThatSimulatorCatchesQuickly) {
    float driftEnd = 0;
    const double drift = handbrakeTurnSlideSeconds(BehaviorType::Drift, &driftEnd);
    const double simulator = handbrakeTurnSlideSeconds(BehaviorType::Simulator);
    std::printf("slide seconds: drift %.2f (ends at %.0f km/h), simulator %.2f\n", drift, driftEnd,
                simulator);
    EXPECT_GE(drift, 0.5);
    EXPECT_LT(simulator, drift / 2);
    EXPECT_GT(driftEnd, 10);  // a slide, not a stop
}

TEST(Driving, TheSameInputsGiveTheSameFinalPose) {
    auto run = [] {
        Game g;
        flatGround(g);
        VehicleController& car = carAt(g, {0, 0, -100});
        car.input.throttle = 1;
        g.run(2);
        car.input.steer = 0.7f;
        car.input.handbrake = 1;
        g.run(0.7);
        car.input.handbrake = 0;
        car.input.steer = -0.3f;
        g.run(2);
        return Pose{car.object().position(), car.object().rotation()};
    };
    const Pose a = run(), b = run();
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rotation, b.rotation);
}

// A wheel asked for more than its grip must be able to spin up (a burnout) or lock (a hard stop without
// ABS); the assists are what keep it rolling, not the tyre model.
TEST(Driving, WheelsSpinUpUnderTooMuchDriveAndLockUnderTooMuchBrakeWithoutTheAssists) {
    struct Case {
        const char* what;
        bool brake;
    };
    for (Case c : {Case{"burnout", false}, Case{"locked stop", true}}) {
        SCOPED_TRACE(c.what);
        Game g;
        flatGround(g);
        VehicleController& car = carAt(g, {0, 0, -200});
        car.TCS = false;
        car.ABS = false;
        float most = 0;
        if (c.brake) {
            car.input.throttle = 1;
            g.run(4);
            car.input.throttle = 0;
            car.input.brake = 1;
            car.brakeTorque *= 3;
        } else {
            car.maxEngineTorque *= 6;
            car.input.throttle = 1;
        }
        for (int i = 0; i < 60; ++i) {
            g.frame(1.0 / 60);
            float slip = car.rearRightWheel()->contact.forwardSlip;
            if (std::fabs(slip) > std::fabs(most)) most = slip;
        }
        if (c.brake)
            EXPECT_LT(most, -0.5f) << "a locked wheel slides";
        else
            EXPECT_GT(most, 0.3f) << "a spinning wheel outruns the road";
    }
}

// A moving car takes a new drive type and a new behaviour type at its next physics step.
TEST(Driving, DriveAndBehaviourTypesChangedWhileMovingApplyAtTheNextStep) {
    Game g;
    flatGround(g);
    VehicleController& v = carAt(g, {0, 0, 0});
    v.input.throttle = 1;
    g.run(1.5);
    ASSERT_GT(v.speed, 10);
    auto driven = [&](bool front) {
        float t = 0;
        for (VehicleWheel* w : v.wheels())
            if (w->isFront() == front) t += std::fabs(w->driveTorque);
        return t;
    };
    v.driveType = int(DriveType::Rear);
    g.frame(0.02);
    EXPECT_EQ(driven(true), 0);
    EXPECT_GT(driven(false), 0);
    v.driveType = int(DriveType::Front);
    g.frame(0.02);
    EXPECT_GT(driven(true), 0) << "front-wheel drive at the next step";
    EXPECT_EQ(driven(false), 0);
    v.driveType = int(DriveType::AllWheel);
    g.frame(0.02);
    EXPECT_GT(driven(true), 0);
    EXPECT_GT(driven(false), 0);

    // The behaviour type: Drift lets the handbrake bite three times harder than Simulator does.
    auto& settings = VehicleSettings::of(g);
    auto rearBrake = [&] {
        float t = 0;
        for (VehicleWheel* w : v.wheels())
            if (!w->isFront()) t += w->brakeTorque;
        return t;
    };
    v.input.throttle = 0;
    v.input.handbrake = 1;
    settings.behaviorType = int(BehaviorType::Simulator);
    g.frame(0.02);
    const float simulator = rearBrake();
    settings.behaviorType = int(BehaviorType::Drift);
    g.frame(0.02);
    EXPECT_GT(rearBrake(), simulator * 2) << "Drift at the next step";
    settings.behaviorType = int(BehaviorType::Simulator);
    g.frame(0.02);
    EXPECT_LT(rearBrake(), simulator * 1.5f);
}
