/*
 * Builds a garage list of fixed length from the vehicle catalog, filling gaps with generated cars,
 * and derives from it the price list the garage uses. Each entry copies its definition, so later
 * changes to an entry do not reach the catalog.
 */
#include "frontend/garage_vehicles.h"

#include "platform/engine/game.h"

namespace gb {

static VehicleDefinition plainDefinition(int number) {
    VehicleDefinition d;
    d.id = "vehicle" + std::to_string(number);
    d.name = "Vehicle " + std::to_string(number);
    // Vehicle 1 costs 0, vehicle 2 costs 1000 and vehicle 10 costs 9000.
    d.price = number == 1 ? 0 : 1000 * (number - 1);
    ModelPrimitive body;
    body.position = {0, 0.5f, 0};
    body.size = {1.8f, 0.6f, 4.2f};
    body.color = d.paintBody;
    ModelPrimitive cabin = body;
    cabin.role = "window";
    cabin.position = {0, 1.0f, -0.3f};
    cabin.size = {1.5f, 0.45f, 2.0f};
    cabin.color = Color::hex(0x22364d);
    d.parts = {body, cabin};
    return d;
}

std::vector<GarageVehicle> loadGarageVehicles(Game& game) {
    const auto& catalog = VehicleCatalog::of(game).vehicles();
    if (catalog.size() != static_cast<size_t>(kGarageVehicleCount))
        game.log().f("garage: the vehicle catalog lists %zu vehicles; the garage shows %d", catalog.size(),
                     kGarageVehicleCount);
    std::vector<GarageVehicle> out;
    for (int n = 1; n <= kGarageVehicleCount; ++n) {
        GarageVehicle v;
        // With eight catalog entries, vehicles 9 and 10 are plain ones; with twelve, the last two
        // are never read.
        v.definition = static_cast<size_t>(n) <= catalog.size() ? catalog[size_t(n - 1)] : plainDefinition(n);
        v.name = v.definition.name;
        v.price = v.definition.price;
        v.body = v.definition.paintBody;
        v.accent = v.definition.paintAccent;
        v.wheels = v.definition.paintWheels;
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<int> garagePrices(const std::vector<GarageVehicle>& vehicles) {
    std::vector<int> prices;
    // Starting at 1 puts vehicle 2's price at index 0, matching the n - 2 in priceOf. An empty or
    // one-vehicle list gives no prices.
    for (size_t i = 1; i < vehicles.size(); ++i) prices.push_back(vehicles[i].price);
    return prices;
}

}  // namespace gb
