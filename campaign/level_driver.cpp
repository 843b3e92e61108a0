/*
 * Feeds the level scene's driven vehicle and sets up its autopilot. Each physics step writes keys
 * and on-screen buttons into the robot's or car's input record, or, on a vehicle carrying a
 * VehicleAutopilot, lets that drive while the on-screen controls show. The frame update handles
 * Escape, moves the demo on from a won level, and gives a newly active robot or car its waypoints
 * from the layout's LevelPath.
 */
#include "campaign/level_driver.h"

#include <algorithm>

#include "campaign/game_play_script.h"
#include "campaign/level_launch.h"
#include "campaign/level_path.h"
#include "campaign/levels_handler_script.h"
#include "core/driven_vehicle.h"
#include "core/progress.h"
#include "core/vehicle_manager.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/robot_character.h"
#include "platform/vehicle/vehicle_autopilot.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

namespace {
constexpr float kFlatOut = 300;   // km/h: "as fast as it likes"
constexpr double kDemoPause = 3;  // s the demo shows a won level before the next

bool held(const Handle<Button>& b) {
    Button* p = b.get();
    return p && p->held();
}
}  // namespace

void LevelDriver::describe(ClassInfo& c) {
    c.reading<LevelDriver>("autopilot", [](const LevelDriver& d) { return Value::of(d.autopilot()); });
}

bool LevelDriver::autopilot() const {
    return game().shared<LevelLaunchShared>().autopilot;
}

// The record is cleared before it is filled, so a key released since the last step leaves nothing
// behind and hidden controls mean no input.
void LevelDriver::FixedUpdate() {
    Object* v = drivenVehicle(game());
    if (!v) return;
    const bool controls = Controls.get() && Controls.get()->activeInHierarchy();
    if (VehicleAutopilot* ap = v->get<VehicleAutopilot>()) {
        ap->driving = controls;
        // With the controls hidden the code runs on past this point, so the record is cleared for
        // an autopilot's vehicle too.
        if (controls) return;
    }
    const Input& in = game().input();
    const float vertical = in.axis("Vertical");
    const float horizontal = in.axis("Horizontal");
    if (RobotCharacter* robot = v->get<RobotCharacter>()) {
        DriveInput& d = robot->input;
        d.clear();
        if (!controls) return;
        d.throttle = std::max({vertical, 0.f, held(robotRun) ? 1.f : 0.f});
        d.brake = std::max(-vertical, 0.f);
        // Keys and buttons add up before the clamp: right key plus right button give 2, held to 1;
        // right key plus left button cancel to 0.
        d.steer = std::clamp(horizontal + (held(robotRight) ? 1.f : 0.f) - (held(robotLeft) ? 1.f : 0.f),
                             -1.f, 1.f);
        d.jump = in.key(Key::Space) || held(robotJump);
        d.nitro = in.key(Key::LeftShift);
        return;
    }
    if (VehicleController* car = v->get<VehicleController>()) {
        DriveInput& d = car->input;
        d.clear();
        if (!controls) return;
        d.throttle = std::max({vertical, 0.f, held(gas) ? 1.f : 0.f});
        d.brake = std::max({-vertical, 0.f, held(brake) ? 1.f : 0.f});
        d.steer = std::clamp(horizontal + (held(right) ? 1.f : 0.f) - (held(left) ? 1.f : 0.f), -1.f, 1.f);
        d.handbrake = (in.key(Key::Space) || held(handbrake)) ? 1.f : 0.f;
    }
}

void LevelDriver::Update() {
    if (game().input().keyDown(Key::Escape)) {
        // A visible resume button wins over the pause button, so the same key pauses and resumes.
        Button* resume = resumeButton.get();
        if (resume && resume->object().activeInHierarchy())
            resume->click();
        else if (Button* pause = pauseButton.get())
            pause->click();
    }
    if (!autopilot()) return;
    const int demoLast = game().shared<LevelLaunchShared>().demoLastLevel;
    if (GamePlayScript* gp = game().findObjectOfType<GamePlayScript>();
        gp && demoLast > 0 && gp->result().outcome == RunResult::Outcome::Complete) {
        // A negative wonAt_ means the win is not timed yet. The first frame that sees it stores
        // the time, so a win at 40 s moves on at 43 s.
        if (wonAt_ < 0) wonAt_ = game().time().time;
        if (game().time().time - wonAt_ >= kDemoPause && gp->runLevel() < demoLast) {
            progress::setCurrentLevel(game().store(), gp->runLevel() + 1);
            game().loadScene("Levels");
        }
        return;
    }
    // Comparing with the vehicle already taken makes the hand-over happen once; repeating it each
    // frame would restart the route.
    if (Object* robot = VehicleManagerScript::selectedRobot(game());
        robot && robot->activeInHierarchy() && robotTaken_.get() != robot)
        takeOver(*robot, true);
    if (Object* car = VehicleManagerScript::selectedCar(game());
        car && car->activeInHierarchy() && carTaken_.get() != car)
        takeOver(*car, false);
}

// The vehicle is marked as taken before the path is checked, so a level without one logs a single
// line instead of one per frame.
void LevelDriver::takeOver(Object& vehicle, bool robot) {
    LevelsHandlerScript* handler = game().findObjectOfType<LevelsHandlerScript>();
    Object* layout = handler ? handler->layout() : nullptr;
    LevelPath* path = layout ? layout->get<LevelPath>() : nullptr;
    (robot ? robotTaken_ : carTaken_) = vehicle.ref();
    if (!path) {
        game().log().line("autopilot: the level has no way to follow");
        return;
    }
    VehicleAutopilot* ap = vehicle.get<VehicleAutopilot>();
    if (!ap) ap = &vehicle.add<VehicleAutopilot>();
    ap->waypoints.clear();
    // Path speeds are m/s and waypoints want km/h: 20 becomes 72, and 0 (no target) becomes
    // kFlatOut.
    for (const PathPoint& p : robot ? path->worldRobotPath() : path->worldCarPath())
        ap->waypoints.push_back({p.position, p.speed > 0 ? p.speed * 3.6f : kFlatOut, p.jump});
    ap->reachRadius = robot ? 1.5f : 6.f;
    ap->StartDriving();
    ap->driving = false;  // until the controls show
    game().log().f("autopilot: drives %s along %zu points", vehicle.name().c_str(), ap->waypoints.size());
}

}  // namespace gb
