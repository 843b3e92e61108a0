// The campaign's hooks into the program and the scenario runner: the "@car" and "@robot" aliases for the
// chosen vehicle's objects.
#include "campaign/chosen_vehicle.h"
#include "platform/app/runner.h"

namespace gb {

namespace {
const bool registered = [] {
    RunnerExtensions::addAlias("@car", [](Game& g) { return selectedCar(g); });
    RunnerExtensions::addAlias("@robot", [](Game& g) { return selectedRobot(g); });
    return true;
}();
}  // namespace

}  // namespace gb
