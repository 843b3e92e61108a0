/*
 * Carries the course options from the command line to a run in the city, with the autopilot at the
 * wheel if asked. Option values are checked one by one and then together, and applyCourseOptions
 * leaves the accepted choice in CourseLaunchShared. The CourseLaunch component reads it on its
 * first Update and calls startCourseRun, which sets the course, calls the mode's start operation
 * and may pass the car to driveCourse. The headless path starts nothing itself: runCourseHeadless
 * watches the controller's run result until it settles.
 */
#include "freeroam/course_launch.h"

#include <cstdio>
#include <cstdlib>

#include "campaign/level_launch.h"
#include "core/progress_keys.h"
#include "core/vehicle_manager.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_autopilot.h"

namespace gb {

namespace {
constexpr double kDefaultLimit = 600;  // s of game time a headless course run may take
// Highest car number --vehicle can select: applyCourseOptions clamps larger ones to it, so 14
// becomes 10.
constexpr int kVehicles = 10;
// km/h the autopilot aims for on each kind of course (a slide needs less; the parkour paths are narrow).
constexpr float kRoadSpeed = 60, kDriftSpeed = 55, kParkourSpeed = 55;
}  // namespace

// Stunt is tested before parkour because the stunt courses lie above both limits: course 9 also
// passes kFirstParkour and would come out as parkour. For these courses `asked` has no effect; on
// a road course an unknown word falls back to a checkpoint run.
ChallengeMode courseMode(int course, const std::string& asked) {
    if (course >= GameController::kFirstStunt) return ChallengeMode::Stunt;
    if (course >= GameController::kFirstParkour) return ChallengeMode::Parkour;
    if (asked == "drift") return ChallengeMode::Drift;
    if (asked == "time") return ChallengeMode::Time;
    return ChallengeMode::Checkpoint;
}

// Reads SelectedPoint, which CheckPointMode fills during the course set-up, so the course has to
// be laid out before this is called.
void driveCourse(Game& game, Object& car, ChallengeMode mode) {
    Object* course = game.shared<GameControllerShared>().SelectedPoint.get();
    if (!course) {
        game.log().line("autopilot: no course is laid out");
        return;
    }
    VehicleAutopilot* ap = car.get<VehicleAutopilot>();
    // A second run on the same car reuses its autopilot instead of adding another.
    if (!ap) ap = &car.add<VehicleAutopilot>();
    const float speed = mode == ChallengeMode::Drift     ? kDriftSpeed
                        : mode == ChallengeMode::Parkour ? kParkourSpeed
                                                         : kRoadSpeed;
    ap->setPathFrom(*course, speed);
    ap->reachRadius = 4;
    ap->style = mode == ChallengeMode::Drift ? VehicleAutopilot::Drifting : VehicleAutopilot::Grip;
    ap->StartDriving();
    game.log().f("autopilot: drives %s along %zu points", car.name().c_str(), ap->waypoints.size());
}

bool startCourseRun(Game& game, int course, ChallengeMode mode, bool autopilot) {
    GameController* gc = game.findObjectOfType<GameController>();
    if (!gc) {
        game.log().line("course: the city is not loaded");
        return false;
    }
    // The start operations take no course number; those for checkpoint and drift read `rand`, so
    // the choice has to be in place before the switch.
    gc->SetCourseForTools(course);
    switch (mode) {
        case ChallengeMode::Drift:
            gc->StartDriftingMode();
            break;
        case ChallengeMode::Time:
            gc->StartTimeTrialMode();
            break;
        case ChallengeMode::Parkour:
            gc->StartParkourMode();
            break;
        case ChallengeMode::Stunt:
            gc->StartStuntMode();
            break;
        default:
            gc->StartCheckPointMode();
            break;
    }
    if (!autopilot) return true;
    Object* car = VehicleManagerScript::selectedCar(game);
    if (!car) {
        game.log().line("course: the city has no car to drive");
        return false;
    }
    driveCourse(game, *car, mode);
    return true;
}

// The first frame notes the game time and starts the run; later frames matter to the demo alone.
// With a start at 3 s and demoSeconds at 12, "Levels" loads on the first frame at or after 15 s.
void CourseLaunch::Update() {
    auto& launch = game().shared<CourseLaunchShared>();
    if (!started_) {
        started_ = true;
        startedAt_ = game().time().time;
        if (launch.course >= 0) startCourseRun(game(), launch.course, launch.mode, launch.autopilot);
        return;
    }
    if (launch.demoSeconds > 0 && game().time().time - startedAt_ >= launch.demoSeconds) {
        launch = CourseLaunchShared{};  // once: the city opens normally after the demo
        game().loadScene("Levels");
    }
}

CourseRunLine runCourseHeadless(Game& game, int course, double limit, double dt) {
    using Outcome = HeadlessRunState::Outcome;
    // Kept outside the callback so that it lasts from one poll to the next: an Idle result before
    // the run has begun means keep waiting, the same result afterwards means the run was left.
    bool started = false;
    return runHeadless(
        game, "course " + std::to_string(course), "City", "the city scene is missing", limit, dt,
        [&started](Game& g) {
            GameController* gc = g.findObjectOfType<GameController>();
            if (!gc) return HeadlessRunState{Outcome::Failed, 0, "the city was left"};
            const CourseRunResult& r = gc->runResult();
            if (r.outcome != CourseRunResult::Outcome::Idle) started = true;
            if (r.outcome == CourseRunResult::Outcome::Complete)
                return HeadlessRunState{Outcome::Complete, r.seconds, ""};
            if (r.outcome == CourseRunResult::Outcome::Failed)
                return HeadlessRunState{Outcome::Failed, 0, r.reason.empty() ? "the run failed" : r.reason};
            if (started && r.outcome == CourseRunResult::Outcome::Idle)
                return HeadlessRunState{Outcome::Failed, 0, "the run was left"};
            return HeadlessRunState{};
        });
}

std::string setCourseOption(CourseLaunchOptions& launch, const std::string& value) {
    uint64_t n = 0;
    // The range is checked on the 64-bit number, before it is narrowed: 4294967296 would otherwise
    // turn into course 0. A refused value leaves `launch` as it was.
    if (parseUnsigned(value, n) && n < uint64_t(GameController::kCourses)) {
        launch.course = int(n);
        return "";
    }
    return "--course wants a city course from 0 to 12, got " + value;
}

std::string setModeOption(CourseLaunchOptions& launch, const std::string& value) {
    // An empty value is refused too, which keeps the empty string free to mean that no mode was
    // given.
    if (value != "checkpoint" && value != "drift" && value != "time")
        return "--mode wants checkpoint, drift or time, got " + value;
    launch.mode = value;
    return "";
}

// Reports the first problem found. A mode with course 6 gets the parkour wording and with course 9
// the stunt wording; a mode with course 3 passes on to the --level check, where level 0 counts as
// not given.
std::string courseOptionsProblem(const CourseLaunchOptions& launch, const LevelLaunchOptions& level) {
    if (!launch.mode.empty() && launch.course < 0) return "--mode goes with --course";
    if (!launch.mode.empty() && launch.course >= GameController::kFirstParkour)
        return "--mode is for the road courses 0 to 4; course " + std::to_string(launch.course) +
               (launch.course >= GameController::kFirstStunt ? " is a stunt run" : " is a parkour run");
    if (launch.course >= 0 && level.level != 0) return "--course and --level do not go together";
    return "";
}

void applyCourseOptions(Game& game, const CourseLaunchOptions& opt, const LevelLaunchOptions& level,
                        const AppOptions& app, std::string& first) {
    auto& launch = game.shared<CourseLaunchShared>();
    // The demo opens with a drift on the first road course, then plays its levels.
    if (!level.demoDir.empty() && level.level == 0 && opt.course < 0 && app.scene.empty()) {
        launch = {0, ChallengeMode::Drift, true, kDemoCitySeconds};
        game.shared<LevelLaunchShared>().demoOpening = "City";
        return;
    }
    // A bad combination leaves the shared state untouched; courseLauncherWants claims the same
    // options, and runCourseLauncher prints the problem.
    if (opt.course < 0 || !courseOptionsProblem(opt, level).empty()) return;
    launch.course = opt.course;
    launch.mode = courseMode(opt.course, opt.mode);
    launch.autopilot = level.autopilot;
    // With 0 the car already saved in the store stays selected.
    if (level.vehicle != 0) game.store().setInt(keys::kSelectedCar, std::min(level.vehicle, kVehicles));
    first = "City";
}

bool courseLauncherWants(const CourseLaunchOptions& launch, const LevelLaunchOptions& level,
                         const AppOptions& options) {
    // Problems are claimed even without headless, so that runCourseLauncher can report them and
    // return 2.
    if (!courseOptionsProblem(launch, level).empty()) return true;
    return launch.course >= 0 && options.headless && options.script.empty();
}

int runCourseLauncher(Game& game, const CourseLaunchOptions& launch, const LevelLaunchOptions& level,
                      const AppOptions& options) {
    if (std::string problem = courseOptionsProblem(launch, level); !problem.empty()) {
        std::fprintf(stderr, "gearbolt: %s\ngearbolt: --help lists the options\n", problem.c_str());
        return 2;
    }
    return finishHeadlessRun(
        game, runCourseHeadless(game, launch.course, options.seconds.value_or(kDefaultLimit), options.dt));
}

}  // namespace gb
