// core/driven_vehicle.h — which vehicle the player drives right now in a play scene: the robot until the
// conversion, then the car. The cameras follow it; the mini-map reads it.
//
// The game has three vehicle notions, each with one reader and one writer:
//  - the chosen vehicle, VehicleManagerScript::selectedCar / selectedRobot (core/vehicle_manager.h): the
//    objects of "SelectedCar", written once when the play scene starts;
//  - the vehicle package's active player vehicle, VehicleSceneManager::activePlayerVehicle
//    (platform/vehicle/vehicle_scene_manager.h): the car whose controller became active last, written by
//    the package; the game reaches it only through campaign/vehicle_link.h;
//  - the vehicle now driven, drivenVehicle below: written each frame by DrivenVehicleTracker alone.
#pragma once

#include "platform/engine/game.h"

namespace gb {

struct DrivenVehicleShared {
    ObjectRef vehicle;  // the robot, then the car; empty outside a play scene
};

// The vehicle driven now, or nullptr.
Object* drivenVehicle(Game& game);

// Publishes the driven vehicle each frame: the chosen robot while it is active, else the chosen car.
class DrivenVehicleTracker final : public Component {
    GB_COMPONENT(DrivenVehicleTracker)
    static void describe(ClassInfo& c);

    void Start() override { Update(); }
    void Update() override;
    void OnDestroy() override;
};

}  // namespace gb
