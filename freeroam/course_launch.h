// freeroam/course_launch.h — one of the city's courses straight from the command line.
//
//   gearbolt --course N [--mode checkpoint|drift|time] [--vehicle V] [--autopilot]
//
// opens "City" and starts a run on course N (0 … 12) through the mode's own start operation, the course
// set first with GameController.SetCourseForTools(N). Courses 0 … 4 are road courses: a checkpoint run
// unless --mode says drift or time; 5 … 7 are parkour and 8 … 12 stunt (no --mode). With --autopilot the
// autopilot drives the course (sliding it on a drift run). Headless (and without a script) it ends with one
// line on standard output:
//   course N complete in T s        exit 0
//   course N failed: REASON         exit 1   (a time trial out of time, a drift short of its target, a
//                                            bomb or a fall, or --seconds of game time, 600 by default)
#pragma once

#include <string>

#include "core/headless_run.h"
#include "freeroam/game_controller.h"
#include "platform/app/options.h"
#include "platform/engine/game.h"

namespace gb {

struct LevelLaunchOptions;

// What the command line asked of the city.
struct CourseLaunchOptions {
    int course = -1;   // --course N (−1: not given)
    std::string mode;  // --mode checkpoint|drift|time ("" : not given)
};

// The option values, checked as the command line is read: "" when good, else the error line.
std::string setCourseOption(CourseLaunchOptions& launch, const std::string& value);
std::string setModeOption(CourseLaunchOptions& launch, const std::string& value);
// What is wrong with the options together ("--mode goes with --course", a mode for a parkour or stunt
// course, --course with --level), or "".
std::string courseOptionsProblem(const CourseLaunchOptions& launch, const LevelLaunchOptions& level);

// Applies --course, --mode and --vehicle: the first scene "City", the run to start. For the demo, its
// opening drift.
void applyCourseOptions(Game& game, const CourseLaunchOptions& launch, const LevelLaunchOptions& level,
                        const AppOptions& options, std::string& firstScene);

// The course launcher: headless --course without a script, and the options' problems (exit 2).
bool courseLauncherWants(const CourseLaunchOptions& launch, const LevelLaunchOptions& level,
                         const AppOptions& options);
int runCourseLauncher(Game& game, const CourseLaunchOptions& launch, const LevelLaunchOptions& level,
                      const AppOptions& options);

// What the city scene reads when it is built for a run from the command line.
struct CourseLaunchShared {
    int course = -1;  // −1: no run asked for
    ChallengeMode mode = ChallengeMode::None;
    bool autopilot = false;
    double demoSeconds = 0;  // > 0: the demo's opening; after this many seconds the demo's levels load
};

constexpr double kDemoCitySeconds = 12;  // s of the city's drift course the demo opens with

// The mode a course runs as: `asked` (checkpoint, drift or time) for a road course, else parkour or stunt.
// An empty `asked` is a checkpoint run on a road course.
ChallengeMode courseMode(int course, const std::string& asked);

// Lays out course `course` as `mode` in the loaded city through the mode's start operation; with
// `autopilot` the driven car follows the course (sliding for a drift run). False when the city is not
// loaded or has no car (one log line).
bool startCourseRun(Game& game, int course, ChallengeMode mode, bool autopilot);

// The autopilot on `car` set up to drive the laid-out course of the current run.
void driveCourse(Game& game, Object& car, ChallengeMode mode);

// Steps the game until the run started by startCourseRun completes or fails, or `limit` s of game time
// pass; the line it ends with and whether the run was complete.
using CourseRunLine = HeadlessRunLine;
CourseRunLine runCourseHeadless(Game& game, int course, double limit, double dt);

// A component the city gets when it is built for a command-line run: it starts the run on its first frame,
// after the controller's own start. As the demo's opening it hands over to the levels after a while.
class CourseLaunch final : public Component {
    GB_COMPONENT(CourseLaunch)
    static void describe(ClassInfo&) {}
    void Update() override;

private:
    bool started_ = false;
    double startedAt_ = 0;
};

}  // namespace gb
