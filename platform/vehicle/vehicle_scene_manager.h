// platform/vehicle/vehicle_scene_manager.h — the scene's vehicle manager: the active player vehicle.
//
// The active player vehicle is the vehicle (with `playerVehicle` set) that became active most recently, or
// the one set explicitly; it stays while that vehicle is briefly deactivated (a respawn). Its ABS and ESP
// switches are the ones the level's buttons read and write. The choice lives in the game, so a scene
// without a manager object still has one; the component shows it to the runner and to scene bindings.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace gb {

class Game;
class VehicleController;

class VehicleSceneManager final : public Component {
    GB_COMPONENT(VehicleSceneManager)
public:
    static void describe(ClassInfo& c);

    static VehicleController* activePlayerVehicle(Game& game);  // null when none (or it is gone)
    static void setActivePlayerVehicle(Game& game, VehicleController* v);

    // Operations for bindings: invert a switch of the active player vehicle (one log line when none).
    void ToggleABS();
    void ToggleESP();
};

struct VehicleSceneShared {
    Handle<VehicleController> activePlayerVehicle;
};

}  // namespace gb
