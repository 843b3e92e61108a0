/*
 * Keeps the vehicle in play as shared game state, written by the tracker on each update and read
 * back through drivenVehicle.
 */
#include "core/driven_vehicle.h"

#include "core/vehicle_manager.h"

namespace gb {

Object* drivenVehicle(Game& game) {
    return game.shared<DrivenVehicleShared>().vehicle.get();
}

void DrivenVehicleTracker::describe(ClassInfo& c) {
    c.reading<DrivenVehicleTracker>("vehicle", [](const DrivenVehicleTracker& t) {
        Object* o = drivenVehicle(t.game());
        return o ? Value::of(o->name()) : Value::none();
    });
}

void DrivenVehicleTracker::Update() {
    Object* robot = VehicleManagerScript::selectedRobot(game());
    Object* car = VehicleManagerScript::selectedCar(game());
    // The robot wins if both are active; with neither active the result is null, which empties the
    // shared reference.
    Object* now =
        robot && robot->activeInHierarchy() ? robot : (car && car->activeInHierarchy() ? car : nullptr);
    game().shared<DrivenVehicleShared>().vehicle = now;
}

void DrivenVehicleTracker::OnDestroy() {
    // Without this, the reference would keep its last value after the tracker is gone.
    game().shared<DrivenVehicleShared>().vehicle.reset();
}

}  // namespace gb
