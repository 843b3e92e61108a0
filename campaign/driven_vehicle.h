// campaign/driven_vehicle.h — which vehicle the player drives right now in the level scene: the robot until
// the conversion, then the car. The cameras follow it; the mini-map reads it.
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
