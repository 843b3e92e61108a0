// frontend/garage_vehicles.h — the garage's vehicles, in garage order, from the vehicle catalog
// (data/vehicles.json): name, price, paint and the package's definition that builds the car.
//
// The catalog holds exactly kVehicleCount vehicles once the game has started (core/content_counts.h: any
// other count stops the program before the first scene), so the garage shows the catalog as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/vehicle/vehicle_definition.h"

namespace gb {

class Game;

struct GarageVehicle {
    std::string name;
    int price = 0;  // cash; vehicle 1's is ignored (always owned)
    Color body = Color::hex(0x888888), accent = Color::hex(0x333333), wheels = Color::hex(0x222222);
    VehicleDefinition definition;  // what buildVehicle makes the car from
};

// The catalog's vehicles in garage order.
std::vector<GarageVehicle> loadGarageVehicles(Game& game);
// The prices of vehicles 2 … N, as the garage's `busPrices` wants them.
std::vector<int> garagePrices(const std::vector<GarageVehicle>& vehicles);

}  // namespace gb
