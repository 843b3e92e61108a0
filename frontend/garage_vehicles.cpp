/*
 * Copies the vehicle catalog into the garage's own records and derives the price list from them in
 * the same order.
 */
#include "frontend/garage_vehicles.h"

#include "platform/engine/game.h"

namespace gb {

std::vector<GarageVehicle> loadGarageVehicles(Game& game) {
    std::vector<GarageVehicle> out;
    for (const VehicleDefinition& d : VehicleCatalog::of(game).vehicles()) {
        GarageVehicle v;
        v.definition = d;
        v.name = d.name;
        v.price = d.price;
        v.body = d.paintBody;
        v.accent = d.paintAccent;
        v.wheels = d.paintWheels;
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<int> garagePrices(const std::vector<GarageVehicle>& vehicles) {
    std::vector<int> prices;
    // Starts at index 1, so vehicle i + 1's price lands at index i - 1; fewer than two vehicles
    // give an empty list.
    for (size_t i = 1; i < vehicles.size(); ++i) prices.push_back(vehicles[i].price);
    return prices;
}

}  // namespace gb
