/*
 * Turns the stored vehicle number into a pair of objects when the manager wakes, and publishes the
 * pair in shared state for the two lookups.
 */
#include "campaign/chosen_vehicle.h"

#include <algorithm>

#include "platform/store/progress_store.h"

namespace gb {

Object* selectedCar(Game& game) {
    return game.shared<VehicleManagerStandInShared>().SelectedCar.get();
}
Object* selectedRobot(Game& game) {
    return game.shared<VehicleManagerStandInShared>().SelectedRobot.get();
}

void VehicleManagerStandIn::describe(ClassInfo&) {}

void VehicleManagerStandIn::Awake() {
    // The shorter list sets the count, so one index fits both.
    int count = static_cast<int>(std::min(Cars.size(), Robtos.size()));
    if (count == 0) {
        game().log().line("VehicleManager: the scene lists no vehicles");
        return;
    }
    // With three vehicles, a stored 0 gives index 0 and 7 gives index 2.
    int index = std::clamp(game().store().getInt("SelectedCar"), 1, count) - 1;
    if (Object* robot = Robtos[index].get()) robot->setActive(true);
    auto& s = game().shared<VehicleManagerStandInShared>();
    s.SelectedCar = Cars[index];
    s.SelectedRobot = Robtos[index];
}

}  // namespace gb
