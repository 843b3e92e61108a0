// The player drives: keys and the on-screen buttons move the robot and the car once the controls show,
// never during the count-in.
#include "level_run.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace gb;
using test::LevelRun;

TEST(LevelDriving, TheRobotRunsOnlyOnceTheControlsShow) {
    LevelRun run(1);
    Object& robot = run.robot();
    const float z0 = robot.position().z;
    run.game.input().queueKey(Key::W, true);
    run.step(2.5);
    EXPECT_NEAR(robot.position().z, z0, 0.05f) << "no running during the count-in";
    run.step(1.5);
    EXPECT_GT(robot.position().z, z0 + 3) << "W runs forwards";
    run.game.input().queueKey(Key::W, false);
    const float z1 = robot.position().z;
    ASSERT_TRUE(run.button("RobotRunButton").press());
    run.step(0.5);
    run.button("RobotRunButton").release();
    EXPECT_GT(robot.position().z, z1 + 1) << "so does the run button, held";
}

TEST(LevelDriving, ThePedalsDriveTheCarAndACrashTakesTheControlsAway) {
    LevelRun run(1, {{"SelectedCar", 2}});
    run.driveCar();
    run.step(1.0);  // it settles on its wheels
    Object& car = run.car();
    const float z0 = car.position().z;
    ASSERT_TRUE(run.button("AccelButton").press());
    run.step(2.0);
    EXPECT_GT(car.position().z, z0 + 5);
    run.gp().FailetoStunt();
    run.game.frame(test::kFrame);
    EXPECT_EQ(car.get<VehicleController>()->input.throttle, 0.f) << "no driving once the controls are gone";
}
