// scenes/vehicle_model.h — a garage vehicle on show: the vehicle package's car, held still, for the screens
// that show vehicles (the garage's stand, the paint menu, the placeholder play scenes).
//
// The car is the same object the play scenes drive (built by buildVehicle), with its body kinematic and its
// controls off, so it stands where the screen puts it and turns with its stand. Painting goes by the pieces'
// roles (settings/paint.h). The root's origin sits on the ground under the vehicle's centre, facing +Z.
#pragma once

#include <string>

#include "frontend/garage_vehicles.h"
#include "platform/engine/game.h"

namespace gb {

Object& buildVehicleModel(Game& game, const GarageVehicle& vehicle, std::string name,
                          Object* parent = nullptr);

}  // namespace gb
