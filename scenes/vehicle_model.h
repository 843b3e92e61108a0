// scenes/vehicle_model.h — a garage vehicle's look as a tree of primitive meshes, for the screens that show
// vehicles (the garage's stand, the paint menu, the placeholder play scenes).
//
// The tree: the root (named as asked) with "Body" (the parts painted in the body colour), "Trim" (accent,
// glass, dark and light parts), "Tyres" and "Wheels" (the rims, painted in the wheel colour). The root's
// origin is on the ground under the vehicle's centre, facing +Z.
#pragma once

#include <string>

#include "frontend/garage_vehicles.h"
#include "platform/engine/game.h"

namespace gb {

Object& buildVehicleModel(Game& game, const GarageVehicle& vehicle, std::string name,
                          Object* parent = nullptr);

}  // namespace gb
