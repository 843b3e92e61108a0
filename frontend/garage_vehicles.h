// frontend/garage_vehicles.h — the garage's vehicles as data/garage.json describes them: name, price,
// paint and a look made of primitive parts.
//
// Read once per scene build; a missing or damaged file (or entry) is logged and replaced by plain
// defaults, so the garage always has its ten vehicles.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace gb {

class Log;

struct VehiclePart {
    Primitive shape = Primitive::Box;
    Vec3 size{1, 1, 1};          // metres, as MeshRenderer sizes
    Vec3 position;               // metres, in the vehicle's frame (y up, z forward)
    Vec3 rotation;               // Euler degrees
    std::string paint = "body";  // body | accent | glass | dark | light
};

struct VehicleWheels {
    float diameter = 0.8f, width = 0.35f;  // metres
    float x = 0.9f, y = 0.4f;              // half track and axle height, metres
    std::vector<float> z{1.3f, -1.3f};     // axle positions along the vehicle, metres
};

struct GarageVehicle {
    std::string name;
    int price = 0;  // cash; vehicle 1's is ignored (always owned)
    Color body = Color::hex(0x888888), accent = Color::hex(0x333333), wheels = Color::hex(0x222222);
    std::vector<VehiclePart> parts;
    VehicleWheels wheelSet;
};

inline constexpr int kGarageVehicleCount = 10;

// The ten vehicles in garage order (entries beyond ten are ignored; missing ones get defaults).
std::vector<GarageVehicle> loadGarageVehicles(Log& log);
// The prices of vehicles 2 … N, as the garage's `busPrices` wants them.
std::vector<int> garagePrices(const std::vector<GarageVehicle>& vehicles);
// "#rrggbb" → colour; false for anything else.
bool parseHexColor(const std::string& text, Color& out);

}  // namespace gb
