// The shipped city: vehicle 1 on the autopilot completes each of the thirteen courses through its real start
// operation, with real physics — road courses as checkpoint runs, parkour on its raised paths, stunt groups
// from the stunt start without touching a "finish" volume or a "bomb".
#include <gtest/gtest.h>

#include "core/vehicle_manager.h"
#include "freeroam/game_controller.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_autopilot.h"

using namespace gb;

TEST(CityContent, TheAutopilotCompletesEveryCourseWithVehicleOne) {
    for (int course = 0; course < GameController::kCourses; ++course) {
        Game g;
        setScripted(g, true);
        g.store().setInt("SelectedCar", 1);
        ASSERT_TRUE(g.loadScene("City"));
        g.frame(1.0 / 60);
        GameController& gc = *g.findObjectOfType<GameController>();
        gc.SetCourseForTools(course);
        if (course < GameController::kFirstParkour)
            gc.StartCheckPointMode();
        else if (course < GameController::kFirstStunt)
            gc.StartParkourMode();
        else
            gc.StartStuntMode();
        Object* laidOut = g.shared<GameControllerShared>().SelectedPoint.get();
        ASSERT_NE(laidOut, nullptr) << course;
        Object& car = *VehicleManagerScript::selectedCar(g);
        auto& ap = car.add<VehicleAutopilot>();
        const bool parkour = course >= GameController::kFirstParkour && course < GameController::kFirstStunt;
        ap.setPathFrom(*laidOut, parkour ? 55 : 60);
        ap.reachRadius = 4;
        const double t0 = g.time().time;
        while (g.time().time - t0 < 180 && gc.runResult().outcome == CourseRunResult::Outcome::Running)
            g.frame(1.0 / 60);
        EXPECT_EQ(gc.runResult().outcome, CourseRunResult::Outcome::Complete)
            << "course " << course << ": " << gc.runResult().reason << ", "
            << g.shared<GameControllerShared>().currentPoint << " of "
            << g.shared<GameControllerShared>().Total_checkPoints << " checkpoints";
    }
}
