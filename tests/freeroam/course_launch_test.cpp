// Launching a city course from the command line's hooks: the course, its mode and the vehicle reach the
// shipped city, whose start operation lays the course out; the demo opens with the city's drift course and
// hands over to its levels.
#include <gtest/gtest.h>

#include "campaign/level_launch.h"
#include "core/vehicle_manager.h"
#include "freeroam/course_launch.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/app.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_autopilot.h"

using namespace gb;

TEST(CourseLaunch, TheOptionsStartTheRunOnTheirCourseWithTheAutopilot) {
    struct Case {
        int course;
        const char* mode;
        ChallengeMode expected;
        int style;
    } cases[] = {
        {3, "", ChallengeMode::Checkpoint, VehicleAutopilot::Grip},
        {2, "drift", ChallengeMode::Drift, VehicleAutopilot::Drifting},
        {4, "time", ChallengeMode::Time, VehicleAutopilot::Grip},
        {6, "", ChallengeMode::Parkour, VehicleAutopilot::Grip},
        {11, "", ChallengeMode::Stunt, VehicleAutopilot::Grip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        Game g;
        setScripted(g, true);
        AppOptions opt;
        opt.course = c.course;
        opt.mode = c.mode;
        opt.vehicle = 4;
        opt.autopilot = true;
        std::string first = "Boot";
        AppHooks::run(g, opt, first);
        ASSERT_EQ(first, "City");
        ASSERT_TRUE(g.loadScene(first));
        g.frame(1.0 / 60);
        g.frame(1.0 / 60);
        GameController& gc = *g.findObjectOfType<GameController>();
        EXPECT_EQ(gc.runMode(), c.expected);
        EXPECT_EQ(gc.courseIndex(), c.course);
        EXPECT_TRUE(gc.runOn());
        Object* car = VehicleManagerScript::selectedCar(g);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name(), "Car4");
        VehicleAutopilot* ap = car->get<VehicleAutopilot>();
        ASSERT_NE(ap, nullptr);
        EXPECT_EQ(ap->style, c.style);
        EXPECT_FALSE(ap->waypoints.empty());
    }
}

TEST(CourseLaunch, TheDemoOpensWithTheCityAndGoesOnToItsLevels) {
    Game g;
    setScripted(g, true);
    AppOptions opt;
    opt.demoDir = "/tmp/unused";
    std::string first = "Boot";
    AppHooks::run(g, opt, first);
    ASSERT_EQ(first, "City");
    ASSERT_TRUE(g.loadScene(first));
    g.frame(1.0 / 60);
    g.frame(1.0 / 60);
    EXPECT_EQ(g.findObjectOfType<GameController>()->runMode(), ChallengeMode::Drift);
    for (int frame = 0; frame < 60 * 12 && g.sceneName() == "City"; ++frame) g.frame(1.0 / 60);
    EXPECT_EQ(g.sceneName(), "Levels");
    EXPECT_EQ(g.store().getInt("C_Level"), 1);
    EXPECT_TRUE(g.shared<LevelLaunchShared>().autopilot);
    EXPECT_EQ(g.shared<CourseLaunchShared>().course, -1) << "the city opens normally afterwards";
}
