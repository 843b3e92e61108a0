#include "freeroam/course_launch.h"

#include <cstdio>
#include <cstdlib>

#include "campaign/level_launch.h"
#include "core/progress_keys.h"
#include "core/vehicle_manager.h"
#include "platform/app/app.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_autopilot.h"

namespace gb {

namespace {
constexpr double kDefaultLimit = 600;  // s of game time a headless course run may take
constexpr int kVehicles = 10;
// km/h the autopilot aims for on each kind of course (a slide needs less; the parkour paths are narrow).
constexpr float kRoadSpeed = 60, kDriftSpeed = 55, kParkourSpeed = 55;

std::string oneDecimal(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}
}  // namespace

ChallengeMode courseMode(int course, const std::string& asked) {
    if (course >= GameController::kFirstStunt) return ChallengeMode::Stunt;
    if (course >= GameController::kFirstParkour) return ChallengeMode::Parkour;
    if (asked == "drift") return ChallengeMode::Drift;
    if (asked == "time") return ChallengeMode::Time;
    return ChallengeMode::Checkpoint;
}

void driveCourse(Game& game, Object& car, ChallengeMode mode) {
    Object* course = game.shared<GameControllerShared>().SelectedPoint.get();
    if (!course) {
        game.log().line("autopilot: no course is laid out");
        return;
    }
    VehicleAutopilot* ap = car.get<VehicleAutopilot>();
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
    CourseRunLine out;
    const std::string name = "course " + std::to_string(course);
    if (!game.loadScene("City")) {
        out.line = name + " failed: the city scene is missing";
        return out;
    }
    const double end = game.time().time + limit;
    bool started = false;
    while (!game.quitRequested()) {
        game.frame(dt);
        GameController* gc = game.findObjectOfType<GameController>();
        if (!gc) {
            out.line = name + " failed: the city was left";
            return out;
        }
        const CourseRunResult& r = gc->runResult();
        if (r.outcome != CourseRunResult::Outcome::Idle) started = true;
        if (r.outcome == CourseRunResult::Outcome::Complete) {
            out.complete = true;
            out.line = name + " complete in " + oneDecimal(r.seconds) + " s";
            return out;
        }
        if (r.outcome == CourseRunResult::Outcome::Failed) {
            out.line = name + " failed: " + (r.reason.empty() ? std::string("the run failed") : r.reason);
            return out;
        }
        if (started && r.outcome == CourseRunResult::Outcome::Idle) {
            out.line = name + " failed: the run was left";
            return out;
        }
        if (game.time().time >= end) {
            out.line = name + " failed: the time ran out after " + oneDecimal(limit) + " s";
            return out;
        }
    }
    out.line = name + " failed: the game quit";
    return out;
}

namespace {
const bool registered = [] {
    AppHooks::add([](Game& game, const AppOptions& opt, std::string& first) {
        // The demo opens with a drift on the first road course, then plays its levels.
        if (!opt.demoDir.empty() && opt.level == 0 && opt.course < 0 && opt.scene.empty()) {
            auto& launch = game.shared<CourseLaunchShared>();
            launch = {0, ChallengeMode::Drift, true, kDemoCitySeconds};
            game.shared<LevelLaunchShared>().demoOpening = "City";
            first = "City";  // whichever of the launch hooks comes last
            return;
        }
        if (opt.course < 0) return;
        auto& launch = game.shared<CourseLaunchShared>();
        launch.course = opt.course;
        launch.mode = courseMode(opt.course, opt.mode);
        launch.autopilot = opt.autopilot;
        if (opt.vehicle != 0) {
            const int vehicle = std::min(opt.vehicle, kVehicles);
            if (vehicle != opt.vehicle)
                game.log().f("--vehicle %d: there are vehicles 1 to 10; driving %d", opt.vehicle, vehicle);
            game.store().setInt(keys::kSelectedCar, vehicle);
        }
        first = "City";
        if (!opt.headless || !opt.script.empty()) return;
        CourseRunLine r = runCourseHeadless(game, opt.course, opt.seconds.value_or(kDefaultLimit), opt.dt);
        game.log().flushEcho();
        std::fprintf(stdout, "%s\n", r.line.c_str());
        std::fflush(stdout);
        game.store().commit();
        if (!r.complete) std::exit(1);  // the program's own loop has nothing more to do
        game.quit();
    });
    return true;
}();
}  // namespace

}  // namespace gb
