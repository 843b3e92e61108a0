// Every level can be won: the autopilot completes each of the twenty levels with real physics, with the
// slowest and with the fastest vehicle, from the robot's start through the transformation to the
// "complete" volume, touching no "finish" volume and no "bomb" on the way.
#include <algorithm>

#include "campaign/level_launch.h"
#include "level_run.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_autopilot.h"
#include "platform/vehicle/vehicle_definition.h"
#include "scenes/levels_vehicles.h"

using namespace gb;

namespace {
// Garage numbers of the vehicles with the lowest and the highest top speed.
std::pair<int, int> slowestAndFastest() {
    Game game;
    int slow = 1, fast = 1;
    for (int n = 1; n <= levels::vehicleCount(); ++n) {
        const float top = levels::levelVehicleDefinition(game, n).maxSpeed;
        if (top < levels::levelVehicleDefinition(game, slow).maxSpeed) slow = n;
        if (top > levels::levelVehicleDefinition(game, fast).maxSpeed) fast = n;
    }
    return {slow, fast};
}
}  // namespace

TEST(LevelsContent, TheAutopilotWinsEveryLevelWithTheSlowestAndTheFastestVehicle) {
    auto [slow, fast] = slowestAndFastest();
    for (int vehicle : {slow, fast}) {
        for (int level = 1; level <= 20; ++level) {
            test::ensureExitScenes();
            Game game;
            game.shared<LevelLaunchShared>().autopilot = true;
            game.store().setInt("C_Level", level);
            game.store().setInt("SelectedCar", vehicle);
            game.loadScene("Levels");
            bool converted = false;
            const RunResult* result = nullptr;
            for (int frame = 0; frame < 60 * 240; ++frame) {
                game.frame(1.0 / 60);
                GamePlayScript* gp = game.findObjectOfType<GamePlayScript>();
                ASSERT_NE(gp, nullptr);
                Object* car = VehicleManagerScript::selectedCar(game);
                converted |= car && car->activeInHierarchy() && car->get<VehicleAutopilot>();
                result = &gp->result();
                if (result->outcome != RunResult::Outcome::Playing) break;
            }
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(converted) << "level " << level << ", vehicle " << vehicle;
            EXPECT_EQ(result->outcome, RunResult::Outcome::Complete)
                << "level " << level << ", vehicle " << vehicle << ": " << result->reason;
        }
    }
}
