// The shipped city: the autopilot completes each of the thirteen courses through its real start operation,
// with real physics, with vehicle 1 (every player owns it) and with the fastest vehicle — the road courses as
// checkpoint run, as time trial within its limit and as drift run reaching its target with the drift
// handling; parkour on its raised paths; stunt groups from the stunt start without touching a "finish"
// volume or a "bomb" (either fails the run). And a drift target means sliding: driven with the road handling
// and no handbrake, no road course reaches it.
#include <gtest/gtest.h>

#include <string>

#include "core/vehicle_manager.h"
#include "freeroam/course_launch.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_autopilot.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_settings.h"
#include "scenes/levels_vehicles.h"

using namespace gb;

namespace {

int fastestVehicle() {
    Game game;
    int fast = 1;
    for (int n = 1; n <= levels::vehicleCount(); ++n)
        if (levels::levelVehicleDefinition(game, n).maxSpeed >
            levels::levelVehicleDefinition(game, fast).maxSpeed)
            fast = n;
    return fast;
}

struct Drive {
    CourseRunResult result;
    float drift = 0, target = 0;
};

// Course `course` started as `mode` by its start operation with the autopilot at the wheel; `gripOnly`
// drives it with the road handling and a grip line (no handbrake) after the start.
Drive drive(int vehicle, int course, ChallengeMode mode, bool gripOnly = false) {
    Game g;
    setScripted(g, true);
    g.store().setInt("SelectedCar", vehicle);
    EXPECT_TRUE(g.loadScene("City"));
    g.frame(1.0 / 60);
    EXPECT_TRUE(startCourseRun(g, course, mode, true));
    if (gripOnly) {
        VehicleSettings::of(g).behaviorType = int(BehaviorType::Simulator);
        if (Object* car = VehicleManagerScript::selectedCar(g))
            if (auto* ap = car->get<VehicleAutopilot>()) ap->style = VehicleAutopilot::Grip;
    }
    GameController& gc = *g.findObjectOfType<GameController>();
    auto& s = g.shared<GameControllerShared>();
    Drive d;
    const double t0 = g.time().time;
    while (g.time().time - t0 < 240 && gc.runResult().outcome == CourseRunResult::Outcome::Running) {
        g.frame(1.0 / 60);
        d.drift = s.driftAdd;
    }
    d.result = gc.runResult();
    d.target = s.TotalDriftToComplete;
    return d;
}

std::string what(int vehicle, int course, const Drive& d) {
    return "vehicle " + std::to_string(vehicle) + ", course " + std::to_string(course) + ": " +
           d.result.reason + " (drift " + std::to_string(d.drift) + " of " + std::to_string(d.target) + ")";
}

}  // namespace

TEST(CityContent, TheAutopilotCompletesEveryCourseInEveryModeWithVehicleOneAndTheFastest) {
    const int fast = fastestVehicle();
    for (int vehicle : {1, fast}) {
        for (int course = 0; course < GameController::kCourses; ++course) {
            std::vector<ChallengeMode> modes;
            if (course < GameController::kRoadCourses)
                modes = {ChallengeMode::Checkpoint, ChallengeMode::Time, ChallengeMode::Drift};
            else
                modes = {courseMode(course, "")};
            for (ChallengeMode mode : modes) {
                SCOPED_TRACE("mode " + std::to_string(int(mode)));
                const Drive d = drive(vehicle, course, mode);
                EXPECT_EQ(d.result.outcome, CourseRunResult::Outcome::Complete) << what(vehicle, course, d);
                if (mode == ChallengeMode::Drift) {
                    EXPECT_GE(d.drift, d.target) << what(vehicle, course, d);
                }
            }
        }
        if (fast == 1) break;
    }
}

TEST(CityContent, NoDriftTargetIsReachedWithoutSliding) {
    for (int course = 0; course < GameController::kRoadCourses; ++course) {
        const Drive d = drive(1, course, ChallengeMode::Drift, true);
        EXPECT_LT(d.drift, d.target) << what(1, course, d);
        // Driven to its last checkpoint and judged there, not stopped on the way.
        EXPECT_EQ(d.result.outcome, CourseRunResult::Outcome::Failed) << what(1, course, d);
        EXPECT_EQ(d.result.reason, "the drift score fell short of the target") << what(1, course, d);
    }
}
