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
#include "tests/support/registered_game.h"

using namespace gb;

namespace {
// The strings are taken by value and the program name goes in before any pointer is collected.
// Inserting afterwards could move the strings and leave argv pointing at freed memory. Because
// `words` lives until the return, the pointers stay valid for the whole call to the parser.
AppOptions parse(std::vector<std::string> words) {
    words.insert(words.begin(), "gearbolt");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return test::gameApp().parse(int(argv.size()), argv.data());
}

// The program's start hooks, in their order, on options as the command line gives them: the first scene.
std::string start(Game& game, const CourseLaunchOptions& course, const LevelLaunchOptions& level,
                  const AppOptions& app = {}) {
    // Both hooks work on this one string, so the level hook sees what the course hook chose. If
    // neither changes it, the result is still "Boot".
    std::string first = "Boot";
    applyCourseOptions(game, course, level, app, first);
    applyLevelOptions(game, level, app, first);
    return first;
}
}  // namespace

TEST(CourseLaunch, BadCourseOptionsAreOneErrorEach) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--course", "13"}, "--course wants a city course from 0 to 12, got 13"},
        {{"--course", "-1"}, "--course wants a city course from 0 to 12, got -1"},
        {{"--course", "x"}, "--course wants a city course from 0 to 12, got x"},
        {{"--course", "1", "--mode", "fast"}, "--mode wants checkpoint, drift or time, got fast"},
    };
    // The whole error list is compared, so a bad option that produced a second message would fail
    // too. 13 and -1 lie one step outside either end of the range, and "x" is no number at all.
    for (const Case& c : cases) EXPECT_EQ(parse(c.words).errors, std::vector<std::string>{c.error});
}

// Each option here is well formed by itself; only the combination is judged. In the table a course
// of -1 means none was given, and so does a level of 0 or an empty mode.
TEST(CourseLaunch, OptionsThatDoNotGoTogetherAreAProblemBeforeAnythingRuns) {
    struct Case {
        int course;
        const char* mode;
        int level;
        // Empty when the combination is allowed, as for course 4 with "time" or course 9 without a
        // mode.
        std::string problem;
    } cases[] = {
        {-1, "drift", 0, "--mode goes with --course"},
        {5, "checkpoint", 0, "--mode is for the road courses 0 to 4; course 5 is a parkour run"},
        {12, "time", 0, "--mode is for the road courses 0 to 4; course 12 is a stunt run"},
        {0, "", 3, "--course and --level do not go together"},
        {4, "time", 0, ""},
        {9, "", 0, ""},
    };
    for (const Case& c : cases) {
        CourseLaunchOptions course{c.course, c.mode};
        LevelLaunchOptions level;
        level.level = c.level;
        EXPECT_EQ(courseOptionsProblem(course, level), c.problem) << c.course << " " << c.mode;
        // A problem is the course launcher's, which exits 2 with it, in the window as well as headless.
        if (!c.problem.empty()) {
            EXPECT_TRUE(courseLauncherWants(course, level, AppOptions{}));
        }
    }
}

// Follows each set of options through the start hooks into a loaded city and reads the result from
// the scene's own objects. Without a mode the course number decides: 3 gives a checkpoint run, 6
// parkour and 11 stunt.
TEST(CourseLaunch, TheOptionsStartTheRunOnTheirCourseWithTheAutopilot) {
    struct Case {
        int course;
        const char* mode;
        ChallengeMode expected;
        // Only the drift run expects the drifting style; every other case in the table drives with
        // grip.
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
        LevelLaunchOptions level;
        level.vehicle = 4;
        level.autopilot = true;
        const std::string first = start(g, {c.course, c.mode}, level);
        // Asserted, not just expected, because the next step loads the scene by this name.
        ASSERT_EQ(first, "City");
        ASSERT_TRUE(g.loadScene(first));
        // The run is read back only after two frames, which give the city's start work time to lay
        // out the course.
        g.frame(1.0 / 60);
        g.frame(1.0 / 60);
        GameController& gc = *g.findObjectOfType<GameController>();
        EXPECT_EQ(gc.runMode(), c.expected);
        EXPECT_EQ(gc.courseIndex(), c.course);
        EXPECT_TRUE(gc.runOn());
        Object* car = VehicleManagerScript::selectedCar(g);
        ASSERT_NE(car, nullptr);
        // Vehicle 4 from the options has to arrive as the selected car, which is recognised by its
        // object name.
        EXPECT_EQ(car->name(), "Car4");
        VehicleAutopilot* ap = car->get<VehicleAutopilot>();
        ASSERT_NE(ap, nullptr);
        EXPECT_EQ(ap->style, c.style);
        // An autopilot without waypoints would have no route to follow, so finding the component
        // on the car is not enough.
        EXPECT_FALSE(ap->waypoints.empty());
    }
}

TEST(CourseLaunch, TheDemoOpensWithTheCityAndGoesOnToItsLevels) {
    Game g;
    setScripted(g, true);
    LevelLaunchOptions level;
    // The demo folder is the only option set: no course and no level number. TempDir ends in a
    // separator, so the name can be appended directly.
    level.demoDir = testing::TempDir() + "demo";
    const std::string first = start(g, {}, level);
    ASSERT_EQ(first, "City");
    ASSERT_TRUE(g.loadScene(first));
    g.frame(1.0 / 60);
    g.frame(1.0 / 60);
    EXPECT_EQ(g.findObjectOfType<GameController>()->runMode(), ChallengeMode::Drift);
    // Runs until the city is left, but for at most 720 frames, which is 12 seconds of game time.
    // If the demo never moves on, the loop still ends and the scene check below reports it.
    for (int frame = 0; frame < 60 * 12 && g.sceneName() == "City"; ++frame) g.frame(1.0 / 60);
    EXPECT_EQ(g.sceneName(), "Levels");
    EXPECT_EQ(g.store().getInt("C_Level"), 1);
    EXPECT_TRUE(g.shared<LevelLaunchShared>().autopilot);
    // A course still stored here would be started again the next time the city opens, so the demo
    // has to put it back to -1.
    EXPECT_EQ(g.shared<CourseLaunchShared>().course, -1) << "the city opens normally afterwards";
}
