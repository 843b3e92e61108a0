/*
 * Turns the stored garage choice into live objects. Awake applies one index to both lists,
 * switches that robot on and publishes the pair; the static getters read it back from the shared
 * fields.
 */
#include "core/vehicle_manager.h"

#include <algorithm>

#include "core/progress.h"
#include "platform/store/progress_store.h"

namespace gb {

void VehicleManagerScript::Awake() {
    auto& s = game().shared<VehicleManagerShared>();
    // The shorter list sets the count: with 5 cars and 4 robots, a stored 5 becomes 4, so both
    // look-ups stay in range.
    const int count = static_cast<int>(std::min(Cars.size(), Robtos.size()));
    if (count == 0) {
        game().log().line("VehicleManagerScript: no vehicles listed; nothing to activate");
        s.SelectedCar.reset();
        s.SelectedRobot.reset();
        return;
    }
    const int chosen = progress::selectedCar(game().store(), count);
    const size_t index = static_cast<size_t>(chosen - 1);
    if (Object* robot = Robtos[index].get()) robot->setActive(true);
    s.SelectedCar = Cars[index];
    s.SelectedRobot = Robtos[index];
}

Object* VehicleManagerScript::selectedCar(Game& game) {
    return game.shared<VehicleManagerShared>().SelectedCar.get();
}

Object* VehicleManagerScript::selectedRobot(Game& game) {
    return game.shared<VehicleManagerShared>().SelectedRobot.get();
}

// The runner's "@car" and "@robot": the chosen vehicle's objects in the running play scene.

}  // namespace gb
