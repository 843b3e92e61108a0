// core/vehicle_manager.h — activates the vehicle chosen in the garage in a play scene and publishes it.
//
// Each play scene lists every vehicle of the garage, in the garage's order, as a car object and a robot
// object. When this component is created (before any other play component starts) it reads "SelectedCar",
// activates that vehicle's robot object and publishes both objects in the shared fields, which every other
// play component uses to reach the player's vehicle. The car object is left as the scene made it.
//
// "SelectedCar" is clamped to 1 … the number of vehicles (absent or 0 reads as 1, above the list as its
// last vehicle), so the look-up never leaves the arrays. With no vehicles listed nothing is activated and
// the shared fields are emptied (one log line).
// The other two vehicle notions (the package's active player vehicle, the vehicle now driven) are listed
// in core/driven_vehicle.h.
#pragma once

#include <vector>

#include "platform/engine/game.h"

namespace gb {

// The shared fields: they keep the last play scene's objects until the next play scene sets them (a
// handle goes null by itself once its object is gone).
struct VehicleManagerShared {
    ObjectRef SelectedCar;    // car object of the chosen vehicle
    ObjectRef SelectedRobot;  // robot object of the chosen vehicle
};

class VehicleManagerScript final : public Component {
    GB_COMPONENT(VehicleManagerScript)

    std::vector<ObjectRef> Cars;    // car object of vehicle n at index n − 1 (set in the scene)
    std::vector<ObjectRef> Robtos;  // robot object of vehicle n at index n − 1 (set in the scene)

    void Awake() override;  // the activation

    // The running game's chosen vehicle (shortcuts for the shared fields).
    static Object* selectedCar(Game& game);
    static Object* selectedRobot(Game& game);
};

}  // namespace gb
