/*
 * Keeps the choice of active vehicle in the game's shared data, where the static accessors reach
 * it without a component, and lets bindings flip that vehicle's switches.
 */
#include "platform/vehicle/vehicle_scene_manager.h"

#include "platform/engine/game.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

void VehicleSceneManager::describe(ClassInfo& c) {
    c.op("ToggleABS", &VehicleSceneManager::ToggleABS);
    c.op("ToggleESP", &VehicleSceneManager::ToggleESP);
    // These two live in the game's VehicleSettings, so writing them through this component changes
    // them for all vehicles.
    c.shared("behaviorType", &VehicleSettings::behaviorType);
    c.shared("useAutomaticGear", &VehicleSettings::useAutomaticGear);
}

VehicleController* VehicleSceneManager::activePlayerVehicle(Game& game) {
    return game.shared<VehicleSceneShared>().activePlayerVehicle.get();
}

// Replaces the earlier choice without looking at `playerVehicle`; that condition is left to the
// caller.
void VehicleSceneManager::setActivePlayerVehicle(Game& game, VehicleController* v) {
    game.shared<VehicleSceneShared>().activePlayerVehicle = Handle<VehicleController>(v);
}

void VehicleSceneManager::ToggleABS() {
    if (VehicleController* v = activePlayerVehicle(game()))
        v->ABS = !v->ABS;
    else
        game().log().line("VehicleSceneManager: no active player vehicle for ToggleABS");
}

void VehicleSceneManager::ToggleESP() {
    if (VehicleController* v = activePlayerVehicle(game()))
        v->ESP = !v->ESP;
    else
        game().log().line("VehicleSceneManager: no active player vehicle for ToggleESP");
}

}  // namespace gb
