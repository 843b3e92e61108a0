// campaign/chosen_vehicle.h — the vehicle chosen in the garage, as the level scene reaches it: its car
// object and its robot object (`VehicleManagerScript.SelectedCar` / `.SelectedRobot`).
#pragma once

#include <vector>

#include "platform/engine/game.h"

namespace gb {

// The car object of the chosen vehicle, or nullptr before a play scene has chosen one (or once it is gone).
Object* selectedCar(Game& game);
// The robot object of the chosen vehicle, likewise.
Object* selectedRobot(Game& game);

// Until the shared vehicle manager is part of the build: the same activation, when created — "SelectedCar"
// (clamped to 1 … the number of vehicles) picks the robot to activate and the two objects to publish.
class VehicleManagerStandIn final : public Component {
    GB_COMPONENT(VehicleManagerStandIn)
    static void describe(ClassInfo& c);

    std::vector<ObjectRef> Cars;    // entry n − 1: vehicle n's car object
    std::vector<ObjectRef> Robtos;  // entry n − 1: vehicle n's robot object

    void Awake() override;
};

struct VehicleManagerStandInShared {
    ObjectRef SelectedCar;
    ObjectRef SelectedRobot;
};

}  // namespace gb
